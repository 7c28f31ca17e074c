// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The answer check of the word game, free of widgets.
namespace answer {

// Removes the blanks at both ends. Only the space counts as a blank: tabs, no-break spaces and
// other white space stay, and so do spaces inside the text.
QString trimBlanks(const QString &text);

// Exact comparison: the same characters in the same order, case-sensitive, no normalisation.
bool isRight(const QString &word, const QString &answer);

} // namespace answer
