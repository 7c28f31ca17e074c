// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "look.h"

#include <QColor>
#include <QWidget>

namespace controls {

// Frame: a container with a back colour and an etched edge.
class Frame : public QWidget {
    Q_OBJECT
public:
    explicit Frame(QWidget *parent = nullptr);
    void setBackColor(QColor c);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor back_ = defaultFace();
};

} // namespace controls
