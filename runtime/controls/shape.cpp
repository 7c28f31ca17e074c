// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape.h"

#include <QPainter>

namespace controls {

// A rectangle that lets the mouse through to whatever lies beneath it. The setters store the look
// and ask for a repaint; paintEvent lays the fill first, if there is one, and then four border
// strips over its edges.
Shape::Shape(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setBorder(QColor colour, int width)
{
    border_ = colour;
    borderWidth_ = width;
    update();
}

void Shape::setFill(std::optional<QColor> colour)
{
    fill_ = colour;
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (fill_)
        p.fillRect(rect(), *fill_);
    // The border lies inside the shape's rectangle.
    const int w = borderWidth_;
    p.fillRect(0, 0, width(), w, border_);
    p.fillRect(0, height() - w, width(), w, border_);
    p.fillRect(0, 0, w, height(), border_);
    p.fillRect(width() - w, 0, w, height(), border_);
}

} // namespace controls
