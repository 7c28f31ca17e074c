// SPDX-License-Identifier: GPL-3.0-or-later
#include "label.h"

#include "look.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace controls {

Label::Label(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void Label::setText(const QString &text)
{
    QLabel::setText(text);
    if (autoSize_)
        fitToText();
}

void Label::setBackColor(std::optional<QColor> c)
{
    back_ = c;
    update();
}

void Label::setForeColor(QColor c)
{
    fore_ = c;
    update();
}

void Label::setBorder(bool on)
{
    border_ = on;
    update();
}

void Label::setAutoSize(bool on)
{
    autoSize_ = on;
    if (on)
        fitToText();
}

void Label::fitToText()
{
    // Grows or shrinks to one line of its text; the top-left corner stays.
    const int extra = border_ ? 2 : 0;
    const QSize s = fontMetrics().size(Qt::TextSingleLine | Qt::TextShowMnemonic, text());
    resize(s.width() + 2 * extra, s.height() + 2 * extra);
}

void Label::changeEvent(QEvent *e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange && autoSize_)
        fitToText();
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (back_)
        p.fillRect(rect(), *back_);
    QRect r = rect();
    if (border_) {
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    p.setFont(font());
    p.setPen(looksDisabled(this) ? QColor(0xA0, 0xA0, 0xA0) : fore_);
    if (alignment() & Qt::AlignTop)
        r.translate(0, inkBelowTop());
    p.drawText(r, int(alignment()) | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
}

int Label::inkBelowTop() const
{
    // A font whose letters reach higher than it says (the dots of i and j, the tops of k, l and
    // t) would lose their tops at the label's edge: the text goes down far enough that the
    // tallest letter keeps a pixel clear, as far as the label's height allows. The letters of the
    // alphabet as well as the text, so that every word stands on the same line.
    const QFontMetricsF metrics(font());
    const QRectF ink = metrics.tightBoundingRect(QStringLiteral("abcdefghijklmnopqrstuvwxyz") + text());
    const double above = -ink.top() - metrics.ascent();
    if (above <= 0)
        return 0;
    const double room = height() - (border_ ? 2 : 0) - metrics.ascent() - std::max(ink.bottom(), 0.0);
    return int(std::ceil(std::min(above + 1, std::max(room, 0.0))));
}

} // namespace controls
