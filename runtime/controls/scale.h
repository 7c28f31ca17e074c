// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>

class QWidget;

// Where a control stands, in twips from its container, as its definition or a handler since put
// it, and its font in points. Its pixels follow the scale of the window it stands on: 1 where the
// window is shown as defined, less where it had to be made smaller to fit on its screen, more on
// a large board.
namespace controls {

QRect twipsGeometry(const QWidget *w);
void setTwipsGeometry(QWidget *w, const QRect &twips);
void setTwipsLeft(QWidget *w, int left);
// A control's font as its definition gives it: the family and weight of f, at points.
void setDefinedFont(QWidget *w, QFont f, double points);
// A new element of a control array takes element 0's place and font.
void copyPlaceAndFont(const QWidget &from, QWidget &to);
// The scale of the window a control stands on, and the twips one of its pixels stands for.
double scaleOf(const QWidget *w);
double twipsPerPixel(const QWidget *w);
// Shows a client area and every control on it at a scale: places, sizes, fonts and pictures
// together. The client area's own size is its window's business.
void applyScale(QWidget *client, double scale);

} // namespace controls
