// SPDX-License-Identifier: GPL-3.0-or-later
#include "textbox.h"

#include <QFocusEvent>

namespace controls {

TextBox::TextBox(QWidget *parent)
    : QLineEdit(parent)
{}

void TextBox::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // A line edit selects all it holds when Tab, Shift+Tab, an arrow or a shortcut brings the
    // focus, and the first key typed would then replace a child's letters.
    switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        deselect();
        end(false);
        break;
    default:
        break;
    }
}

void TextBox::setColors(std::optional<QColor> back, std::optional<QColor> fore)
{
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, back.value_or(Qt::white));
        if (group != QPalette::Disabled)
            pal.setColor(group, QPalette::Text, fore.value_or(Qt::black));
    }
    setPalette(pal);
}

} // namespace controls
