// SPDX-License-Identifier: GPL-3.0-or-later
#include "levelmeter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double FallPerSecond = 20.0; // dB
constexpr qint64 HoldMs = 2000;

const QColor Soft(0x9e, 0xb8, 0xd6);
const QColor Good(0x3c, 0xa4, 0x4b);
const QColor Loud(0xd3, 0x23, 0x23);

} // namespace

LevelMeter::LevelMeter(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Geluidsniveau"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize LevelMeter::sizeHint() const
{
    return {160, 20};
}

void LevelMeter::reset()
{
    shown_ = held_ = Lowest;
    sinceShown_.invalidate();
    sinceHeld_.invalidate();
    update();
}

void LevelMeter::addPeak(double db)
{
    db = std::isfinite(db) ? std::clamp(db, Lowest, 0.0) : Lowest;
    // Falls from where it stood by the time that has passed, unless the new peak is higher.
    const double fallen =
        sinceShown_.isValid() ? shown_ - FallPerSecond * double(sinceShown_.elapsed()) / 1000.0 : Lowest;
    shown_ = std::max({db, fallen, Lowest});
    sinceShown_.start();
    if (db >= held_ || !sinceHeld_.isValid() || sinceHeld_.elapsed() > HoldMs) {
        held_ = db;
        sinceHeld_.start();
    }
    setAccessibleDescription(QStringLiteral("%1 dB").arg(std::lround(shown_)));
    update();
}

void LevelMeter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF bar = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const auto x = [&](double db) { return bar.left() + bar.width() * (db - Lowest) / -Lowest; };
    // The zones, faint, so that the scale can be read before anything is said.
    p.fillRect(QRectF(bar.left(), bar.top(), x(TooSoft) - bar.left(), bar.height()), Soft.lighter(140));
    p.fillRect(QRectF(x(TooSoft), bar.top(), x(TooLoud) - x(TooSoft), bar.height()), Good.lighter(190));
    p.fillRect(QRectF(x(TooLoud), bar.top(), bar.right() - x(TooLoud), bar.height()), Loud.lighter(180));
    // The level, in the colour of the zone it reaches.
    const QColor colour = shown_ >= TooLoud ? Loud : shown_ >= TooSoft ? Good : Soft.darker(130);
    p.fillRect(QRectF(bar.left(), bar.top(), x(shown_) - bar.left(), bar.height()), colour);
    if (held_ > Lowest) {
        p.setPen(QPen(held_ >= TooLoud ? Loud.darker(150) : QColor(0x20, 0x20, 0x20), 2));
        p.drawLine(QPointF(x(held_), bar.top()), QPointF(x(held_), bar.bottom()));
    }
    p.setPen(QColor(0x5d, 0x68, 0x78));
    p.setBrush(Qt::NoBrush);
    p.drawRect(bar);
}
