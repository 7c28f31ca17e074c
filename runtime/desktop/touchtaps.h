// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <deque>
#include <map>
#include <utility>

class QInputDevice;
class QPointingDevice;
class QWidget;
class QWindow;

// Fingers on a touch screen (an interactive whiteboard), each on its own: a finger that touches a
// control and lifts off it again taps it, as one click of the mouse does, whatever other fingers
// do, so a hand resting on the board blocks nothing. Fingers that tap at once are as many clicks,
// one after the other in the order they touched. A finger that slides off its control taps
// nothing; one held long taps once. The taps reach the windows as clicks from the touch screen,
// so that every rule for clicks holds for them, runs and the finger's distance included.
class TouchTaps : public QObject {
public:
    TouchTaps();
    ~TouchTaps() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clickPending();

    struct Finger {
        QPointer<QWindow> window;
        QPointer<QWidget> on;
        QPointF start;
        quint64 order = 0;
    };
    // By device and touch point.
    std::map<std::pair<const QInputDevice *, int>, Finger> fingers_;
    quint64 touches_ = 0;
    // Taps made, to be clicked.
    struct Click {
        QPointer<QWindow> window;
        const QPointingDevice *device = nullptr;
        QPointF start;
        QPointF end;
        quint64 at = 0;
        Qt::KeyboardModifiers modifiers;
    };
    std::deque<Click> pending_;
};
