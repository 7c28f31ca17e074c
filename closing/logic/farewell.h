// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// The closing screen's logic that needs no widgets: the count of the clock's ticks to the end,
// and the text that scrolls through the first status-bar panel.
namespace closing {

// The closing screen's timer ticks every TickMs; the progress bar fills one step a tick up to
// LastTick, and the tick after it ends the program (151 x 75 ms: 11.3 s).
inline constexpr int TickMs = 75;
inline constexpr int LastTick = 150;

// How many blanks fill a panel: its width over the width of one blank, rounded half to even.
qint32 blanksToFill(double panelTwips, double blankTwips);

// The text that runs through the panel: blanks first, so that it enters at the right edge.
QString paddedText(qint32 blanks, const QString &text);

// The panel's text after one tick: one character less at the left, or the whole padded
// text again once nothing is left.
QString nextScrollText(const QString &shown, const QString &padded);

// What the closing screen shows as its clock ticks: the scrolling message and the count.
class Farewell {
public:
    explicit Farewell(QString message);

    // The panel's text now: the message as it stands until the first tick pads it.
    const QString &text() const { return shown_; }
    // The message with the blanks before it that make it enter at the panel's right edge; empty
    // until the first tick.
    const QString &padded() const { return padded_; }
    bool isPadded() const { return !padded_.isEmpty(); }
    // Ticks counted since the screen was loaded, or since the count last ended.
    qint32 ticks() const { return ticks_; }

    // One tick: the first pads the message with blanks (a panel's worth, measured by the screen
    // then), and each moves the text on one character. True once the count passes LastTick: the
    // program ends, and the count starts again from nought.
    bool tick(qint32 blanks);

private:
    QString message_;
    QString padded_;
    QString shown_;
    qint32 ticks_ = 0;
};

} // namespace closing
