// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardscreen.h"

#include <QGuiApplication>
#include <QInputDevice>
#include <QPointF>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {
// The largest desk monitors are some 34 inches; boards start at 55, some at 40.
constexpr double SmallestBoardDiagonalMm = 40 * 25.4;
// Touch guidance for children asks for targets of 20 mm and more.
constexpr double FingertipMm = 20;

// X servers that learn no size from the display make one up at 96 dots per inch (Xvfb always,
// Xorg for most projectors), and Qt passes it on as the screen's own.
bool sizeIsMadeUp(const QScreen *screen)
{
    const QSizeF device = QSizeF(screen->geometry().size()) * screen->devicePixelRatio();
    const QSizeF at96 = device * (25.4 / 96);
    const QSizeF mm = screen->physicalSize();
    return std::abs(mm.width() - at96.width()) <= 1 && std::abs(mm.height() - at96.height()) <= 1;
}

bool touchScreenAttached()
{
    const QList<const QInputDevice *> devices = QInputDevice::devices();
    return std::any_of(devices.begin(), devices.end(), [](const QInputDevice *d) {
        return d->type() == QInputDevice::DeviceType::TouchScreen;
    });
}
} // namespace

double millimetresPerPixel(const QScreen *screen)
{
    if (!screen || screen->physicalSize().width() <= 0 || screen->geometry().width() <= 0)
        return 0;
    return screen->physicalSize().width() / screen->geometry().width();
}

double pixelsAcross(double mm, QPointF global)
{
    const QScreen *screen = QGuiApplication::screenAt(global.toPoint());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const double mmPerPixel = millimetresPerPixel(screen);
    return mm / (mmPerPixel > 0 ? mmPerPixel : 25.4 / 96);
}

bool isBoard(const QScreen *screen)
{
    if (!screen)
        return false;
    const QSizeF mm = screen->physicalSize();
    return mm.width() > 0 && mm.height() > 0 && !sizeIsMadeUp(screen) &&
           std::hypot(mm.width(), mm.height()) >= SmallestBoardDiagonalMm;
}

bool tooSmallToTouch(const QScreen *screen, double targetPixels)
{
    const double mmPerPixel = millimetresPerPixel(screen);
    if (mmPerPixel <= 0 || sizeIsMadeUp(screen))
        return false;
    return (isBoard(screen) || touchScreenAttached()) && targetPixels * mmPerPixel < FingertipMm;
}

} // namespace controls
