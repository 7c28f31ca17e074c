// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardscreen.h"

#include <QScreen>

#include <cmath>

namespace controls {

namespace {
// The largest desk monitors are some 34 inches; boards start at 55, some at 40.
constexpr double SmallestBoardDiagonalMm = 40 * 25.4;
} // namespace

double millimetresPerPixel(const QScreen *screen)
{
    if (!screen || screen->physicalSize().width() <= 0 || screen->geometry().width() <= 0)
        return 0;
    return screen->physicalSize().width() / screen->geometry().width();
}

bool isBoard(const QScreen *screen)
{
    if (!screen)
        return false;
    const QSizeF mm = screen->physicalSize();
    return mm.width() > 0 && mm.height() > 0 &&
           std::hypot(mm.width(), mm.height()) >= SmallestBoardDiagonalMm;
}

} // namespace controls
