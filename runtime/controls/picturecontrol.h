// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue.h"
#include "pressrun.h"

#include <QWidget>

namespace controls {

// Picture control: at natural size from its top-left corner, or stretched to fill it. Screen
// readers see it as a graphic named after what its picture shows (setPicture sets that name).
class PictureControl : public QWidget {
    Q_OBJECT
public:
    explicit PictureControl(QWidget *parent = nullptr);

    void setPicture(const catalogue::Picture &p);
    const catalogue::Picture &picture() const { return picture_; }
    void setStretch(bool on);
    bool stretch() const { return stretch_; }
    // A picture the keyboard can press: it takes the focus by Tab and by a press of the mouse or
    // a finger (which shows no mark: the mouse is in use), Space and Enter click it as the mouse
    // does, it shows the strong focus mark, and screen readers see a button.
    void setPressable(bool on);
    bool isPressable() const { return pressable_; }

signals:
    void clicked();
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    // A press that goes on a run of presses is no click: a run acts once, and a picture has no
    // double-click handler.
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    catalogue::Picture picture_;
    bool stretch_ = false;
    bool pressable_ = false;
    bool pressed_ = false;
    PressRun run_;
    // The time of the last press taken, so that the double-click event that follows a press is
    // not taken as a press of its own.
    quint64 pressedAt_ = 0;
};

} // namespace controls
