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

// Colours are stored as 0x00BBGGRR: red in the lowest byte.
QColor fromBgr(quint32 bgr);

// Point sizes at 96 dots per inch: 8.25 pt is 11 px, 32.25 pt is 43 px.
int pointsToPixels(double points);

// Left or top edge that centres an extent on the screen, in single precision twips.
float centredEdge(float screenTwips, float windowTwips);

// A date and a time in the Dutch short formats, as the status bar's clock panels show them.
QString shortDate(const QDateTime &at);
QString shortTime(const QDateTime &at);

} // namespace units
