// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board.h"
#include "random.h"

#include <QtGlobal>

#include <array>
#include <stdexcept>

// The memory game's shuffle and deal, free of widgets.
namespace memory {

// A subscript outside an array's declared bounds.
class SubscriptOutOfRange : public std::out_of_range {
public:
    explicit SubscriptOutOfRange(int index);
};

// A view on an array of 16-bit integers with declared bounds; every access is checked.
class Int16ArrayRef {
public:
    Int16ArrayRef(qint16 *first, int lower, int upper)
        : first_(first)
        , lower_(lower)
        , upper_(upper)
    {}
    qint16 &operator()(int index) const
    {
        if (index < lower_ || index > upper_)
            throw SubscriptOutOfRange(index);
        return first_[index - lower_];
    }

private:
    qint16 *first_;
    int lower_;
    int upper_;
};

// An array of 16-bit integers with indices Lower to Upper, all zero at the start.
template <int Lower, int Upper> class Int16Array {
public:
    static_assert(Lower <= Upper);
    qint16 &operator()(int index) { return items_[offset(index)]; }
    qint16 operator()(int index) const { return items_[offset(index)]; }
    operator Int16ArrayRef() { return {items_.data(), Lower, Upper}; }

private:
    static std::size_t offset(int index)
    {
        if (index < Lower || index > Upper)
            throw SubscriptOutOfRange(index);
        return std::size_t(index - Lower);
    }
    std::array<qint16, Upper - Lower + 1> items_{};
};

// A deal draws once per position, from the last card down to the second.
inline constexpr int DrawsPerDeal = CardCount - 1;
// Cards 0 to CardCount - 1 and one spare element that only serves the deal.
using CardFaces = Int16Array<0, CardCount>;

// Writes 1 to numberOfItems into numberList(1) onwards, then shuffles them from the top index
// down (Durstenfeld), one draw per position from numberOfItems down to 2. No other element is
// written.
void shuffle(const qint16 &numberOfItems, Int16ArrayRef numberList, RandomSource &random);

// Turns the shuffled numbers 1 to 16 in cardFace(1) to cardFace(16) into face indices 0 to 7
// for cards 0 to 15: numbers k + 1 and k + 9 both become face k, and the list moves down one
// place, so that cardFace(16) ends equal to cardFace(15).
void facesFromShuffle(Int16ArrayRef cardFace);

} // namespace memory
