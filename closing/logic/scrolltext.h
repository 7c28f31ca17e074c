// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// The closing screen's logic that needs no widgets: the text that scrolls through the first
// status-bar panel.
namespace closing {

// How many blanks fill a panel: its width over the width of one blank, rounded half to even.
qint32 blanksToFill(double panelTwips, double blankTwips);

// The text that runs through the panel: blanks first, so that it enters at the right edge.
QString paddedText(qint32 blanks, const QString &text);

// The panel's text after one tick: one character less at the left, or the whole padded
// text again once nothing is left.
QString nextScrollText(const QString &shown, const QString &padded);

} // namespace closing
