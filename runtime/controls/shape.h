// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace controls {

// Rectangle shape: a border of a colour and width, inside transparent or filled. Takes no clicks.
class Shape : public QWidget {
    Q_OBJECT
public:
    explicit Shape(QWidget *parent = nullptr);
    void setBorder(QColor colour, int width);
    void setFill(std::optional<QColor> colour);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor border_ = Qt::black;
    int borderWidth_ = 1;
    std::optional<QColor> fill_;
};

} // namespace controls
