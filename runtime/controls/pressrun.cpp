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
// A child's second tap lands anywhere on what the first one aimed at: the 10 to 15 mm that
// targets for children's fingers are made. A mouse's 5 pixels are 1.9 mm on a large board.
constexpr double FingerMm = 12.0;
} // namespace

bool PressRun::continues(const QMouseEvent &press)
{
    const QPointF moved = press.globalPosition() - where_;
    const double distance = runDistance(press);
    const bool goesOn = valid_ && press.button() == button_ && press.timestamp() >= at_ &&
                        press.timestamp() - at_ < runIntervalMs() && qAbs(moved.x()) <= distance &&
                        qAbs(moved.y()) <= distance;
    valid_ = true;
    at_ = press.timestamp();
    where_ = press.globalPosition();
    button_ = press.button();
    return goesOn;
}

quint64 runIntervalMs()
{
    return quint64(
        std::max(ShortestDoubleClickMs, QGuiApplication::styleHints()->mouseDoubleClickInterval()));
}

double runDistance(const QMouseEvent &press)
{
    const QStyleHints *hints = QGuiApplication::styleHints();
    const QScreen *screen = QGuiApplication::screenAt(press.globalPosition().toPoint());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QPointingDevice *device = press.pointingDevice();
    const bool finger = device && device->type() == QInputDevice::DeviceType::TouchScreen;
    if (!finger && !isBoard(screen))
        return hints->mouseDoubleClickDistance();
    return std::max(double(hints->mouseDoubleClickDistance()), fingerDistance(press.globalPosition()));
}

double fingerDistance(QPointF global)
{
    return std::max(double(QGuiApplication::styleHints()->touchDoubleTapDistance()),
                    pixelsAcross(FingerMm, global));
}

} // namespace controls
