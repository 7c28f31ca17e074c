// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

class QPainter;
class QRect;
class QWidget;

// The classic desktop's look that our controls paint with their own colours, so that a window
// disabled by the program keeps its look; only a control that was itself disabled looks disabled.
namespace controls {

// The face colour of buttons and labels that state no colour of their own.
QColor defaultFace();

// A two-pixel 3D edge inside a rectangle: the colours of its outer and inner lines, light from
// the top left.
struct Edge {
    QColor outerLight;
    QColor innerLight;
    QColor innerDark;
    QColor outerDark;
};
// A button at rest and pressed in, and the fixed border of a dialog.
extern const Edge RaisedEdge;
extern const Edge SunkenEdge;
extern const Edge DialogEdge;
void drawEdge(QPainter &p, const QRect &r, const Edge &edge);

// A one-pixel sunken edge inside r: shadow top and left, highlight bottom and right.
void drawThinSunkenEdge(QPainter &p, const QRect &r);

// The keyboard's focus mark over a control's edge: two pixels of black around two of white, so
// that one of them stands out against any back colour, picture and surroundings.
void drawKeyboardFocusRing(QPainter &p, const QRect &r);

// True when the widget itself, or a container up to its window, was disabled explicitly.
// A disabled window does not count: it ignores input but keeps its look.
bool looksDisabled(const QWidget *w);

} // namespace controls
