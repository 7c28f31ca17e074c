// SPDX-License-Identifier: GPL-3.0-or-later
#include "look.h"

#include <QPainter>
#include <QWidget>

namespace controls {

namespace {
const QColor White(0xFF, 0xFF, 0xFF);
const QColor Light(0xE3, 0xE3, 0xE3);
const QColor Shadow(0xA0, 0xA0, 0xA0);
const QColor DarkShadow(0x69, 0x69, 0x69);
} // namespace

// The shades above are defined first because these edges copy them while the file's statics are
// set up, in the order they stand here.
const Edge RaisedEdge{White, Light, Shadow, DarkShadow};
// The raised list reversed, which puts the dark pair at the top and left.
const Edge SunkenEdge{DarkShadow, Shadow, Light, White};
const Edge DialogEdge{Light, White, Shadow, DarkShadow};

QColor defaultFace()
{
    return QColor(0xF0, 0xF0, 0xF0);
}

// The lines of a ring share no pixel except where two of one colour meet; the dark ones own the
// top right and bottom left corners. In a 10 by 10 rectangle at 0,0 the outer light lines run from
// 0 to 8 and the dark ones fill row and column 9.
void drawEdge(QPainter &p, const QRect &r, const Edge &edge)
{
    const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    p.setPen(edge.outerLight);
    p.drawLine(l, t, rt - 1, t);
    p.drawLine(l, t, l, b - 1);
    p.setPen(edge.outerDark);
    p.drawLine(l, b, rt, b);
    p.drawLine(rt, t, rt, b);
    p.setPen(edge.innerLight);
    p.drawLine(l + 1, t + 1, rt - 2, t + 1);
    p.drawLine(l + 1, t + 1, l + 1, b - 2);
    p.setPen(edge.innerDark);
    p.drawLine(l + 1, b - 1, rt - 1, b - 1);
    p.drawLine(rt - 1, t + 1, rt - 1, b - 1);
}

void drawThinSunkenEdge(QPainter &p, const QRect &r)
{
    p.setPen(Shadow);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(Qt::white);
    // Drawn after the shadow, so the two corners where they meet end up white.
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void drawKeyboardFocusRing(QPainter &p, const QRect &r)
{
    auto ring = [&p](const QRect &outer, const QColor &colour) {
        constexpr int Width = 2;
        p.fillRect(outer.left(), outer.top(), outer.width(), Width, colour);
        // QRect's bottom() is the last row inside: at height 20 it is 19, and the strip covers
        // rows 18 and 19.
        p.fillRect(outer.left(), outer.bottom() - Width + 1, outer.width(), Width, colour);
        p.fillRect(outer.left(), outer.top(), Width, outer.height(), colour);
        p.fillRect(outer.right() - Width + 1, outer.top(), Width, outer.height(), colour);
    };
    ring(r, Qt::black);
    ring(r.adjusted(2, 2, -2, -2), Qt::white);
}

bool looksDisabled(const QWidget *w)
{
    // WA_ForceDisabled marks only a widget disabled by its own call, whereas isEnabled() is also
    // false under a disabled parent. Null, or a widget that is itself a window, gives false.
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        if (p->testAttribute(Qt::WA_ForceDisabled))
            return true;
    }
    return false;
}

} // namespace controls
