// SPDX-License-Identifier: GPL-3.0-or-later
#include "scrolltext.h"

#include "units.h"

namespace closing {

qint32 blanksToFill(double panelTwips, double blankTwips)
{
    return units::roundToInt(panelTwips / blankTwips);
}

QString paddedText(qint32 blanks, const QString &text)
{
    return QString(blanks, QLatin1Char(' ')) + text;
}

QString nextScrollText(const QString &shown, const QString &padded)
{
    // With "ab" shown, the next tick gives "b" and the one after it an empty text; the tick after
    // that starts the padded text again.
    return shown.isEmpty() ? padded : shown.mid(1);
}

} // namespace closing
