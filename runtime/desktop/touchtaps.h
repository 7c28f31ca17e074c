// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <utility>

class QInputDevice;
class QPointingDevice;
class QWidget;
class QWindow;

// Fingers on a touch screen (an interactive whiteboard), as the child means them. A finger that
// touches a control and lifts off it again taps it, as one click of the mouse does; fingers on
// different controls tap each, one after the other in the order they touched, so two children at
// the board both act, and a finger resting elsewhere blocks nothing. But:
// - fingers that come down on a control while another finger is down on it, within the run
//   interval of it, are one press: the first of them to lift on the control taps, the others
//   nothing, whenever they lift;
// - a resting hand taps nowhere: three or more fingers down together that touched within
//   PalmMs of one another and lie within a child's hand span, nor a finger held down longer
//   than a child's press (LongestPressMs);
// - a tap does nothing where its control is no longer what lies under the finger when its click
//   comes, or where the button's caption changed since the finger touched it, so that no finger
//   acts on what another one brought up.
// A finger that slides off its control taps nothing. The taps reach the windows as clicks from
// the touch screen, so that every rule for clicks holds for them, runs and the finger's distance
// included: a double tap (the second finger down after the first lifted) is a run.
class TouchTaps : public QObject {
public:
    // Fingers that come down within this time of one another are one hand.
    static constexpr quint64 PalmMs = 300;
    // A child's fingertips to the heel of the hand, flat on the board.
    static constexpr double HandSpanMm = 120;
    // A slow press takes a second, an unsure one up to one and a half; longer is a resting hand.
    static constexpr quint64 LongestPressMs = 2000;

    TouchTaps();
    ~TouchTaps() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Key = std::pair<const QInputDevice *, int>;
    // Marks the finger a palm's, and the fingers of the device that make one with it.
    void findPalm(const Key &key);
    void clickPending();

    struct Finger {
        QPointer<QWindow> window;
        QPointer<QWidget> on;
        // The caption of the button touched, as it read then.
        QString caption;
        QPointF start;
        quint64 order = 0;
        quint64 downAt = 0;
        // The press it is part of: its first finger's order.
        quint64 press = 0;
        bool palm = false;
    };
    // A finger touches down: on what, as part of which press, and whether it makes a palm.
    void touchDown(const Key &key, QWindow *window, QPointF at, quint64 now);
    // A finger lifts: the finger, if it taps.
    std::optional<Finger> liftOff(const Key &key, QWindow *window, QPointF at, quint64 now);
    // The device's touch was broken off: its fingers are gone.
    void forget(const QInputDevice *device);

    // By device and touch point.
    std::map<Key, Finger> fingers_;
    quint64 touches_ = 0;
    // The presses that have tapped, while a finger of theirs is down.
    std::set<quint64> tapped_;
    // Taps made, to be clicked.
    struct Click {
        QPointer<QWindow> window;
        QPointer<QWidget> on;
        QString caption;
        const QPointingDevice *device = nullptr;
        QPointF start;
        QPointF end;
        quint64 at = 0;
        Qt::KeyboardModifiers modifiers;
    };
    std::deque<Click> pending_;
};
