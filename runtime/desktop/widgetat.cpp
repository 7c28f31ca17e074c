// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgetat.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

QWidget *widgetAt(QWindow *window, QPointF global)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() != window)
            continue;
        // childAt takes the top-level's own coordinates and returns null on bare background, or
        // outside the widget; either way the top-level is the answer.
        QWidget *child = top->childAt(top->mapFromGlobal(global.toPoint()));
        return child ? child : top;
    }
    return nullptr;
}
