// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLabel>

#include <optional>

namespace controls {

// Label with back colour, alignment, a thin border and auto-size. Stays a QLabel so that
// assistive technology reads its text.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);

    void setText(const QString &text);          // hides QLabel::setText: auto-size follows the caption
    void setBackColor(std::optional<QColor> c); // none: transparent back
    void setForeColor(QColor c);
    void setBorder(bool on);
    void setAutoSize(bool on);
    bool autoSize() const { return autoSize_; }

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    void fitToText();
    // How far the text is moved down from the top, so that no letter is cut there.
    int inkBelowTop() const;
    std::optional<QColor> back_;
    QColor fore_ = Qt::black;
    bool border_ = false;
    bool autoSize_ = false;
};

} // namespace controls
