// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue.h"

#include <QAbstractButton>

#include <optional>

namespace controls {

// Picture button: back colour, picture centred at natural size and clipped, caption at the bottom.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget *parent = nullptr);

    void setBackColor(std::optional<QColor> c);
    QColor backColor() const;
    void setPicture(const catalogue::Picture &p);
    const catalogue::Picture &picture() const { return picture_; }
    QString tag() const { return tag_; }
    void setTag(const QString &t);
    // Copies what a new element of a control array takes from element 0.
    void copyLookFrom(const PictureButton &other);

    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent *) override;
    // Enter and keypad Enter press the button as Space does.
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    void nameForScreenReaders();
    void drawFocusMark(QPainter &p) const;
    std::optional<QColor> back_;
    catalogue::Picture picture_;
    QString tag_;
};

} // namespace controls
