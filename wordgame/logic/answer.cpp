// SPDX-License-Identifier: GPL-3.0-or-later
#include "answer.h"

namespace answer {

QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    // The bound on first keeps last from passing it, so a text of blanks only ends with both equal
    // and gives an empty string.
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

bool isRight(const QString &word, const QString &answer)
{
    return word == answer;
}

} // namespace answer
