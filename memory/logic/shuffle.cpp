// SPDX-License-Identifier: GPL-3.0-or-later
#include "shuffle.h"

#include <cmath>
#include <string>

namespace memory {

SubscriptOutOfRange::SubscriptOutOfRange(int index)
    : std::out_of_range("Subscript out of range: " + std::to_string(index))
{}

void shuffle(const qint16 &numberOfItems, Int16ArrayRef numberList, RandomSource &random)
{
    for (int i = 1; i <= numberOfItems; ++i)
        numberList(i) = qint16(i);

    const int n = numberOfItems;
    // Positions above j are final. With j = 16 and u = 0.5, r is 9, so elements 16 and 9 change
    // places.
    for (int j = n; j >= 2; --j) {
        const float u = random.next();
        // Single precision, as the draws are: r is a whole number from 1 to j.
        const auto r = static_cast<qint16>(std::floor(u * float(j)) + 1.0f);
        const qint16 t = numberList(j);
        numberList(j) = numberList(r);
        numberList(r) = t;
    }
}

void facesFromShuffle(Int16ArrayRef cardFace)
{
    // The order must be ascending: each step writes place j - 1, which is done with, and reads
    // place j, which is still a shuffled number. A 12 in cardFace(1) becomes 4, then 3, and is
    // copied to cardFace(0).
    for (int j = 1; j <= CardCount; ++j) {
        if (cardFace(j) > FaceCount)
            cardFace(j) = qint16(cardFace(j) - FaceCount);
        cardFace(j) = qint16(cardFace(j) - 1);
        cardFace(j - 1) = cardFace(j);
    }
}

} // namespace memory
