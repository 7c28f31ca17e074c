// SPDX-License-Identifier: GPL-3.0-or-later
#include "units.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace units {

// nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2, 3.5 gives 4.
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
    return {twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
            twipsToPixels(twips.height())};
}

int twipsToPixels(double twips, double scale)
{
    return roundToInt(twips / TwipsPerPixel * scale);
}

QRect twipsToPixels(const QRect &twips, double scale)
{
    // Rounding edges could change sizes at full scale: left 10 and width 10 make 1 pixel wide in
    // the plain conversion, but 0 from edges that both round to 1.
    if (scale == 1.0)
        return twipsToPixels(twips);
    // From the rounded edges, so that controls side by side stay side by side.
    const int left = twipsToPixels(twips.x(), scale);
    const int top = twipsToPixels(twips.y(), scale);
    // The sum is taken in double, so that it cannot overflow an int.
    return {left, top, twipsToPixels(double(twips.x()) + twips.width(), scale) - left,
            twipsToPixels(double(twips.y()) + twips.height(), scale) - top};
}

QSize scaled(QSize pixels, double scale)
{
    return {roundToInt(pixels.width() * scale), roundToInt(pixels.height() * scale)};
}

// The tighter direction decides: a client of 800 by 600 with a frame of 10 by 30 in an area of 650
// by 480 gives 0.8 across and 0.75 down, so 0.75.
double fittingScale(QSize clientPixels, QSize framePixels, QSize area, double largest)
{
    // Keeps a zero width or height out of the divisions below.
    if (clientPixels.isEmpty())
        return 1.0;
    const double across = double(area.width() - framePixels.width()) / clientPixels.width();
    const double down = double(area.height() - framePixels.height()) / clientPixels.height();
    // The upper bound is raised to SmallestScale where largest is less, as std::clamp needs its
    // bounds in order.
    return std::clamp(std::min(across, down), SmallestScale, std::max(largest, SmallestScale));
}

QColor fromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

int pointsToPixels(double points)
{
    return roundToInt(points * 96.0 / 72.0);
}

int pointsToPixels(double points, double scale)
{
    // Never below one pixel: 1 pt at a scale of 0.25 would round to 0.
    return std::max(1, roundToInt(points * 96.0 / 72.0 * scale));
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
