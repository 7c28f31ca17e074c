// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPointF;
class QScreen;

namespace controls {

// Millimetres per logical pixel across the screen, or 0 where it reports no physical size (a
// projector, a virtual screen without one).
double millimetresPerPixel(const QScreen *screen);

// How many logical pixels a length in millimetres spans on the screen under a point on the
// desktop (the primary screen where none is): by the screen's own size, or at the 96 dots per
// inch a desktop assumes where the screen reports none.
double pixelsAcross(double mm, QPointF global);

// Whether the screen is larger than a desk's monitor (a diagonal of 40 inches and more): an
// interactive whiteboard or a large touch display, which children use from close by. A screen
// that reports no size, or the one an X server makes up at 96 dpi where it learns none, is none.
bool isBoard(const QScreen *screen);

// Whether a target whose smaller side is this many logical pixels would be smaller than a
// child's fingertip (20 mm) where children touch the screen: on a board, or on any screen while
// a touch screen is attached. False where the screen reports no size of its own.
bool tooSmallToTouch(const QScreen *screen, double targetPixels);

} // namespace controls
