// SPDX-License-Identifier: GPL-3.0-or-later
#include "progressbar.h"

#include "look.h"
#include "units.h"

#include <QPainter>

namespace controls {

// Shows progress as navy blocks inside a sunken edge; the float setters round to whole numbers and
// leave the range and value to QProgressBar, which paintEvent reads back. The background is not
// cleared beforehand, so paintEvent has to cover the whole widget itself.
ProgressBar::ProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
    setOrientation(Qt::Horizontal);
    setTextVisible(false);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProgressBar::setMin(float min)
{
    setMinimum(units::roundToInt(min));
}

void ProgressBar::setMax(float max)
{
    setMaximum(units::roundToInt(max));
}

void ProgressBar::setValue(float value)
{
    QProgressBar::setValue(units::roundToInt(value));
}

void ProgressBar::paintEvent(QPaintEvent *)
{
    // Classic look in fixed colours: a sunken edge and navy blocks from the left.
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, defaultFace());
    drawThinSunkenEdge(p, r);

    const QRect inside = r.adjusted(2, 2, -2, -2);
    const int span = maximum() - minimum();
    if (span <= 0 || inside.isEmpty())
        return;
    // Widened to 64 bits so the product cannot overflow. Width 100, range 0 to 200 and value 50
    // give 25.
    const int filled = int(qint64(inside.width()) * (value() - minimum()) / span);
    const int block = std::max(2, inside.height() * 2 / 3);
    p.setClipRect(inside);
    // Blocks are drawn whole: with 25 filled and blocks of 8, they start at 0, 10 and 20, and the
    // last ends at 28.
    for (int x = 0; x < filled; x += block + 2)
        p.fillRect(inside.left() + x, inside.top(), block, inside.height(), QColor(0x00, 0x00, 0x80));
}

} // namespace controls
