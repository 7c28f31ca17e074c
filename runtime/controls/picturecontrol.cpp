// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturecontrol.h"

#include "focusmarks.h"
#include "look.h"
#include "scale.h"
#include "units.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace controls {

PictureControl::PictureControl(QWidget *parent)
    : QWidget(parent)
{}

void PictureControl::setPicture(const catalogue::Picture &p)
{
    picture_ = p;
    setAccessibleName(p.title());
    update();
    emit pictureChanged();
}

void PictureControl::setPressable(bool on)
{
    pressable_ = on;
    setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
}

void PictureControl::setStretch(bool on)
{
    stretch_ = on;
    update();
}

void PictureControl::paintEvent(QPaintEvent *)
{
    const bool marked = pressable_ && hasFocus() && keyboardInUse();
    if (picture_.isNull() && !marked)
        return;
    QPainter p(this);
    if (stretch_)
        picture_.drawStretched(p, rect());
    else
        picture_.drawStretched(p, QRect(QPoint(0, 0), units::scaled(picture_.size(), scaleOf(this))));
    if (marked)
        drawKeyboardFocusRing(p, rect());
}

void PictureControl::keyPressEvent(QKeyEvent *e)
{
    const bool press = e->key() == Qt::Key_Space || isEnter(e);
    if (!pressable_ || !press)
        return QWidget::keyPressEvent(e);
    e->accept();
    // A key held down clicks once.
    if (!e->isAutoRepeat())
        emit clicked();
}

void PictureControl::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    update();
}

void PictureControl::focusOutEvent(QFocusEvent *e)
{
    QWidget::focusOutEvent(e);
    update();
}

void PictureControl::mousePressEvent(QMouseEvent *e)
{
    e->accept();
    // The keyboard goes on from where the mouse or finger pressed; the mark stays hidden, as the
    // mouse is in use. (A tap arrives as a press that Qt gives no focus of its own.)
    if (pressable_ && e->button() == Qt::LeftButton)
        setFocus(Qt::MouseFocusReason);
    pressedAt_ = e->timestamp();
    // A picture acts on a click; a run of presses on it is one click.
    pressed_ = !run_.continues(*e) && e->button() == Qt::LeftButton;
}

void PictureControl::mouseReleaseEvent(QMouseEvent *e)
{
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    e->accept();
    if (click)
        emit clicked();
}

void PictureControl::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Qt sends it after the press it belongs to, which was judged already; one without that
    // press is judged as a press.
    if (e->timestamp() != pressedAt_)
        mousePressEvent(e);
    e->accept();
}

} // namespace controls
