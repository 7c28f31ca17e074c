// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QtGlobal>

class QMouseEvent;

namespace controls {

// Presses that follow one another, each within runIntervalMs and runDistance of the press
// before, form a run: a double-click, a double tap, or an impatient child's run of clicks.
class PressRun {
public:
    // Takes a press and tells whether it goes on from the presses before it.
    bool continues(const QMouseEvent &press);
    void forget() { valid_ = false; }

private:
    bool valid_ = false;
    quint64 at_ = 0;
    QPointF where_;
    Qt::MouseButton button_ = Qt::NoButton;
};

// How soon, in ms, a press must follow the one before to go on a run: the desktop's
// double-click interval, and at least the half second of the classic desktop, which young
// children need.
quint64 runIntervalMs();

// How far apart, in logical pixels, two presses of a run may lie: the desktop's double-click
// distance for a mouse; a child's finger's (fingerDistance) for a press from a touch screen, and
// for any press on a board (isBoard), where the board's own pen or finger may come as a mouse.
double runDistance(const QMouseEvent &press);

// How far, in logical pixels, a child's second tap may land from the first on the screen under a
// point: 12 mm (at 96 dots per inch where the screen reports no size), and at least the desktop's
// double-tap distance.
double fingerDistance(QPointF global);

} // namespace controls
