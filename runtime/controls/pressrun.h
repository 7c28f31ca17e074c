// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QtGlobal>

class QMouseEvent;

namespace controls {

// Presses that follow one another, each within the desktop's double-click interval (at least half
// a second, the classic desktop's, which young children need) and distance of the press before,
// form a run: a double-click, or an impatient child's run of clicks. A press from a touch screen
// has a finger's distance (runDistance).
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

// How far apart, in logical pixels, two presses of a run may lie: the desktop's double-click
// distance for a mouse; for a finger on a touch screen at least the desktop's double-tap distance
// and 4 mm on the screen (24 pixels where the screen's size is unknown).
double runDistance(const QMouseEvent &press);

} // namespace controls
