// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturebutton.h"

#include "focusmarks.h"
#include "look.h"
#include "scale.h"
#include "units.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace controls {

namespace {

// The same key as Space, for Enter.
QKeyEvent spaceFor(const QKeyEvent *e)
{
    // The type is kept, so one helper serves press and release, and the repeat flag lets the base
    // class tell a held key from a new press.
    return QKeyEvent(e->type(), Qt::Key_Space, e->modifiers(), QStringLiteral(" "), e->isAutoRepeat());
}

} // namespace

PictureButton::PictureButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt then clears nothing beneath the button, so paintEvent must fill the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureButton::setBackColor(std::optional<QColor> c)
{
    back_ = c;
    update();
}

QColor PictureButton::backColor() const
{
    return back_.value_or(defaultFace());
}

void PictureButton::setPicture(const catalogue::Picture &p)
{
    picture_ = p;
    // The title of the new picture may be the spoken name, when there is neither caption nor tag.
    nameForScreenReaders();
    update();
}

void PictureButton::setTag(const QString &t)
{
    tag_ = t;
    nameForScreenReaders();
}

void PictureButton::nameForScreenReaders()
{
    // A button with a caption is read by its caption; one with only a picture by its tag or,
    // failing that, by what its picture shows.
    if (text().isEmpty())
        setAccessibleName(tag_.isEmpty() ? picture_.title() : tag_);
}

// The tag and the checked state stay this button's own.
void PictureButton::copyLookFrom(const PictureButton &other)
{
    copyPlaceAndFont(other, *this);
    back_ = other.back_;
    picture_ = other.picture_;
    setText(other.text());
    setFocusPolicy(other.focusPolicy());
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A checked button stays pressed in after the mouse or key is released.
    const bool sunken = isDown() || isChecked();
    p.fillRect(rect(), backColor());
    drawEdge(p, rect(), sunken ? SunkenEdge : RaisedEdge);

    // Leaves out the two pixels that drawEdge paints.
    const QRect inside = rect().adjusted(2, 2, -2, -2);
    const QPoint shift = sunken ? QPoint(1, 1) : QPoint(0, 0);
    QRect captionRect;
    QRect pictureArea = inside;
    if (!text().isEmpty()) {
        const int h = fontMetrics().height();
        // With a button 60 high and a font height of 13, inside ends at row 57 and the caption
        // takes rows 43 to 55, leaving two rows free below. A picture then gets rows 2 to 42;
        // without one the caption is centred in the whole inside.
        captionRect = QRect(inside.left(), inside.bottom() - h - 1, inside.width(), h);
        if (!picture_.isNull())
            pictureArea.setBottom(captionRect.top() - 1);
        else
            captionRect = inside;
    }
    if (!picture_.isNull()) {
        p.save();
        p.setClipRect(inside);
        // At the picture's own size on a window shown as defined, smaller with a smaller window.
        const QSize s = units::scaled(picture_.size(), scaleOf(this));
        // A picture 32 high in those 41 rows starts at 2 + 4 = 6. A larger one gets a negative
        // offset, so it stays centred and the clip trims its sides.
        const QPoint at(pictureArea.left() + (pictureArea.width() - s.width()) / 2,
                        pictureArea.top() + (pictureArea.height() - s.height()) / 2);
        picture_.drawStretched(p, QRect(at + shift, s));
        p.restore();
    }
    // Comes after the picture, so the caption stays readable where a large picture reaches into
    // its rows.
    if (!text().isEmpty()) {
        const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        p.setFont(font());
        if (looksDisabled(this)) {
            // Etched grey text, as a disabled classic button shows it.
            p.setPen(Qt::white);
            p.drawText(captionRect.translated(1, 1), flags, text());
            p.setPen(QColor(0xA0, 0xA0, 0xA0));
        } else {
            p.setPen(Qt::black);
        }
        p.drawText(captionRect.translated(shift), flags, text());
    }
    // Last, because the keyboard's ring is painted over the edge.
    if (hasFocus())
        drawFocusMark(p);
}

void PictureButton::drawFocusMark(QPainter &p) const
{
    if (!keyboardInUse()) {
        // The mouse's look, as it always was.
        QStyleOptionFocusRect opt;
        opt.initFrom(this);
        // Four pixels in, which keeps the faint mark two pixels clear of the edge.
        opt.rect = rect().adjusted(4, 4, -4, -4);
        opt.backgroundColor = backColor();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
        return;
    }
    drawKeyboardFocusRing(p, rect());
}

// The base class sees a Space press in place of Enter and does the rest, such as showing the
// button down.
void PictureButton::keyPressEvent(QKeyEvent *e)
{
    if (!isEnter(e))
        return QAbstractButton::keyPressEvent(e);
    QKeyEvent space = spaceFor(e);
    QAbstractButton::keyPressEvent(&space);
    // The base class marked only the local copy; Qt looks at the original to decide whether the
    // key goes on to the parent.
    e->setAccepted(space.isAccepted());
}

// Must translate the same keys as keyPressEvent: the base class clicks when Space is released, so
// an untranslated Enter release would leave the button down without a click.
void PictureButton::keyReleaseEvent(QKeyEvent *e)
{
    if (!isEnter(e))
        return QAbstractButton::keyReleaseEvent(e);
    QKeyEvent space = spaceFor(e);
    QAbstractButton::keyReleaseEvent(&space);
    e->setAccepted(space.isAccepted());
}

} // namespace controls
