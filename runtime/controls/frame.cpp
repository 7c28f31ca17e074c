// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame.h"

#include <QPainter>

namespace controls {

Frame::Frame(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Frame::setBackColor(QColor c)
{
    back_ = c;
    update();
}

void Frame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), back_);
    // Etched edge: a shadow line with a highlight line inside it.
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    p.drawRect(rect().adjusted(0, 0, -2, -2));
    p.setPen(Qt::white);
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

} // namespace controls
