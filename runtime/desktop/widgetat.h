// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>

class QWidget;
class QWindow;

// The widget of the program that a point on the desktop lands on in a window: its deepest child
// there, or the top-level widget itself; none where the window is no widget's.
QWidget *widgetAt(QWindow *window, QPointF global);
