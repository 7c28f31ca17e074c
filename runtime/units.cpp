/*
 * Turns the lengths, colours and point sizes of window definitions into Qt's pixels and colours,
 * and dates and times into Dutch text, by stateless functions whose pixel results all go through
 * one rounding step.
 */
#include "units.h"

#include <QLocale>

#include <cmath>

namespace units {

qint32 roundToInt(double value)
{
    return static_cast<qint32>(std::nearbyint(value));
}

int twipsToPixels(double twips)
{
    return roundToInt(twips / TwipsPerPixel);
}

double pixelsToTwips(int pixels)
{
    return double(pixels) * TwipsPerPixel;
}

QRect twipsToPixels(const QRect &twips)
{
    // Position and size are rounded separately: a left of 10 twips and a width of 10 give 1 and 1.
    return {twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
            twipsToPixels(twips.height())};
}

QColor fromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

int pointsToPixels(double points)
{
    return roundToInt(points * 96.0 / 72.0);
}

float centredEdge(float screenTwips, float windowTwips)
{
    return (screenTwips - windowTwips) / 2.0f;
}

QString shortDate(const QDateTime &at)
{
    return QLocale(QLocale::Dutch, QLocale::Netherlands).toString(at.date(), QLocale::ShortFormat);
}

QString shortTime(const QDateTime &at)
{
    return QLocale(QLocale::Dutch, QLocale::Netherlands).toString(at.time(), QLocale::ShortFormat);
}

} // namespace units
