/*
 * Builds a text that moves left one character per tick, and date and time texts in Dutch short
 * format; blanksToFill gives the count for paddedText, whose result nextScrollText shortens and
 * restarts.
 */
#include "scrolltext.h"

#include "units.h"

#include <QLocale>

namespace closing {

namespace {
// Named outright, so the system's language settings do not change the texts.
QLocale dutch()
{
    return QLocale(QLocale::Dutch, QLocale::Netherlands);
}
} // namespace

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
    return shown.isEmpty() ? padded : shown.mid(1);
}

QString dateText(const QDateTime &now)
{
    return dutch().toString(now.date(), QLocale::ShortFormat);
}

QString timeText(const QDateTime &now)
{
    return dutch().toString(now.time(), QLocale::ShortFormat);
}

} // namespace closing
