// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLineEdit>

#include <optional>

class QAccessibleInterface;

namespace controls {

// Single-line text box with its own colours. Entered by a key it keeps what it holds: the cursor
// goes to the end with nothing selected, so that the next key adds to the text.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);
    void setColors(std::optional<QColor> back, std::optional<QColor> fore);

protected:
    void focusInEvent(QFocusEvent *e) override;
};

// What screen readers see of a text box: an editable text whose characters all share one run of
// (no) attributes.
QAccessibleInterface *textBoxAccessibility(TextBox *box);

} // namespace controls
