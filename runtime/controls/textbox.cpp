// SPDX-License-Identifier: GPL-3.0-or-later
#include "textbox.h"

#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QFontMetrics>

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

namespace {

// What screen readers see of a text box: Qt's line edit as it is, but for the text's attributes.
// Qt reports an empty attribute run at each offset, and Orca, which joins the runs to speak the
// text, then leaves out the last character; the box has no attributes, so one run spans its text.
class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit TextBoxAccessible(TextBox *box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        QString s;
        if (t == QAccessible::Value)
            s = box()->text();
        if (s.isEmpty())
            s = QAccessibleWidget::text(t);
        if (s.isEmpty() && t == QAccessible::Description)
            s = box()->placeholderText();
        return s;
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t != QAccessible::Value)
            return QAccessibleWidget::setText(t, text);
        if (editable())
            replaceText(0, characterCount(), text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (box()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        s.selectableText = true;
        return s;
    }

    // Text
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->text().size()); }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        if (offset < 0 || offset > characterCount()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // Cursor and selection
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !box()->hasSelectedText())
            return;
        *startOffset = box()->selectionStart();
        *endOffset = *startOffset + int(box()->selectedText().size());
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            box()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            box()->setSelection(startOffset, endOffset - startOffset);
    }

    // Geometry: from where the cursor is drawn now, by the widths of the characters between.
    QRect characterRect(int offset) const override
    {
        const QString all = box()->text();
        if (offset < 0 || offset >= all.size())
            return {};
        const QFontMetrics fm(box()->font());
        const QRect cursor = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = cursor.left() - fm.horizontalAdvance(all.left(box()->cursorPosition())) +
                      fm.horizontalAdvance(all.left(offset));
        const QRect r(x, cursor.top(), fm.horizontalAdvance(all.mid(offset, 1)), cursor.height());
        return {box()->mapToGlobal(r.topLeft()), r.size()};
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = box()->mapFromGlobal(point);
        return box()->rect().contains(local) ? box()->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }

    // Editing goes through the box's own editing, so its length limit holds and the window hears
    // the change as it hears typing.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (!editable() || startOffset < 0 || endOffset < startOffset || endOffset > characterCount())
            return;
        if (endOffset == startOffset) {
            if (text.isEmpty())
                return;
            box()->setCursorPosition(startOffset);
        } else {
            box()->setSelection(startOffset, endOffset - startOffset);
        }
        // Replaces the selection, or adds at the cursor.
        box()->insert(text);
    }

private:
    TextBox *box() const { return static_cast<TextBox *>(widget()); }
    bool editable() const { return box()->isEnabled() && !box()->isReadOnly(); }
};

} // namespace

QAccessibleInterface *textBoxAccessibility(TextBox *box)
{
    return new TextBoxAccessible(box);
}

} // namespace controls
