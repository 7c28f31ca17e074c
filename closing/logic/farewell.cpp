// SPDX-License-Identifier: GPL-3.0-or-later
#include "farewell.h"

#include "units.h"

#include <utility>

namespace closing {

qint32 blanksToFill(double panelTwips, double blankTwips)
{
    // The unit cancels: 3000 twips over 45 is 66.67, so 67 blanks.
    return units::roundToInt(panelTwips / blankTwips);
}

QString paddedText(qint32 blanks, const QString &text)
{
    return QString(blanks, QLatin1Char(' ')) + text;
}

QString nextScrollText(const QString &shown, const QString &padded)
{
    return shown.isEmpty() ? padded : shown.mid(1);
}

Farewell::Farewell(QString message)
    : message_(std::move(message))
    , shown_(message_)
{}

bool Farewell::tick(qint32 blanks)
{
    // Padding is done once, so later ticks ignore blanks.
    if (padded_.isEmpty()) {
        padded_ = paddedText(blanks, message_);
        shown_ = padded_;
    }
    // Even the first tick drops a blank: 3 blanks before the message show as 2.
    shown_ = nextScrollText(shown_, padded_);
    ticks_ = ticks_ + 1;
    // Calls 1 to 150 return false, the 151st true; the scrolled text is not reset.
    if (ticks_ > LastTick) {
        ticks_ = 0;
        return true;
    }
    return false;
}

} // namespace closing
