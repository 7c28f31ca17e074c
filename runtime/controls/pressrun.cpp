// SPDX-License-Identifier: GPL-3.0-or-later
#include "pressrun.h"

#include "boardscreen.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScreen>
#include <QStyleHints>

#include <algorithm>

namespace controls {

namespace {
// The classic desktop's double-click time; shorter ones are too quick for young children.
constexpr int ShortestDoubleClickMs = 500;
} // namespace

bool PressRun::continues(const QMouseEvent &press)
{
    const QStyleHints *hints = QGuiApplication::styleHints();
    const quint64 interval = quint64(std::max(ShortestDoubleClickMs, hints->mouseDoubleClickInterval()));
    const QPointF moved = press.globalPosition() - where_;
    const double distance = runDistance(press);
    const bool goesOn = valid_ && press.button() == button_ && press.timestamp() >= at_ &&
                        press.timestamp() - at_ < interval && qAbs(moved.x()) <= distance &&
                        qAbs(moved.y()) <= distance;
    valid_ = true;
    at_ = press.timestamp();
    where_ = press.globalPosition();
    button_ = press.button();
    return goesOn;
}

double runDistance(const QMouseEvent &press)
{
    const QStyleHints *hints = QGuiApplication::styleHints();
    const QPointingDevice *device = press.pointingDevice();
    if (!device || device->type() != QInputDevice::DeviceType::TouchScreen)
        return hints->mouseDoubleClickDistance();
    // A child's finger lands further off than a mouse: 4 mm, 1.9 mm being a mouse's 5 pixels on a
    // large board.
    constexpr double FingerMm = 4.0;
    constexpr double UnknownScreenPixels = 24.0;
    double finger = UnknownScreenPixels;
    const QScreen *screen = QGuiApplication::screenAt(press.globalPosition().toPoint());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (const double mm = millimetresPerPixel(screen); mm > 0)
        finger = FingerMm / mm;
    return std::max(double(hints->touchDoubleTapDistance()), finger);
}

} // namespace controls
