// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProgressBar>

namespace controls {

// A horizontal progress bar with the range and value given as single-precision numbers.
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget *parent = nullptr);
    void setMin(float min);
    void setMax(float max);
    void setValue(float value);

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace controls
