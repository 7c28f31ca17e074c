// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDateTime>
#include <QRect>
#include <QString>
#include <QtGlobal>

// Conversions between the units of the window definitions and Qt's logical pixels.
namespace units {

inline constexpr int TwipsPerPixel = 15;

// Rounds half to even, as the definitions' integer conversion does.
qint32 roundToInt(double value);

int twipsToPixels(double twips);
double pixelsToTwips(int pixels);
QRect twipsToPixels(const QRect &twips);

// The same on a window shown at a scale: 1 where it fits on its screen, less where it had to be
// made smaller to fit. At 1 they give exactly what the conversions above give.
int twipsToPixels(double twips, double scale);
QRect twipsToPixels(const QRect &twips, double scale);
QSize scaled(QSize pixels, double scale);

// The smallest scale a window is shown at: a quarter, so that a window on an absurdly small
// screen still shows something.
inline constexpr double SmallestScale = 0.25;

// The largest scale, at most largest, at which a client area of clientPixels with a frame around it
// of framePixels (both sides together) fits into area; never below SmallestScale.
double fittingScale(QSize clientPixels, QSize framePixels, QSize area, double largest = 1.0);

// Colours are stored as 0x00BBGGRR: red in the lowest byte.
QColor fromBgr(quint32 bgr);

// Point sizes at 96 dots per inch: 8.25 pt is 11 px, 32.25 pt is 43 px.
int pointsToPixels(double points);
int pointsToPixels(double points, double scale);

// Left or top edge that centres an extent on the screen, in single precision twips.
float centredEdge(float screenTwips, float windowTwips);

// A date and a time in the Dutch short formats, as the status bar's clock panels show them.
QString shortDate(const QDateTime &at);
QString shortTime(const QDateTime &at);

} // namespace units
