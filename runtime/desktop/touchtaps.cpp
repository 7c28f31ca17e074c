// SPDX-License-Identifier: GPL-3.0-or-later
#include "touchtaps.h"

#include "boardscreen.h"
#include "pressrun.h"
#include "widgetat.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

bool isOn(const QWidget *control, const QWidget *under)
{
    return control && under && (under == control || control->isAncestorOf(under));
}

QString captionOf(const QWidget *w)
{
    const auto *button = qobject_cast<const QAbstractButton *>(w);
    return button ? button->text() : QString();
}

double handSpanPixels(QPointF global)
{
    return controls::pixelsAcross(TouchTaps::HandSpanMm, global);
}

quint64 apart(quint64 a, quint64 b)
{
    return a > b ? a - b : b - a;
}

} // namespace

TouchTaps::TouchTaps()
{
    qApp->installEventFilter(this);
}

TouchTaps::~TouchTaps()
{
    qApp->removeEventFilter(this);
}

void TouchTaps::findPalm(const Key &key)
{
    Finger &touched = fingers_.at(key);
    const double span = handSpanPixels(touched.start);
    const auto oneHand = [span](const Finger &a, const Finger &b) {
        return apart(a.downAt, b.downAt) <= PalmMs &&
               std::hypot(a.start.x() - b.start.x(), a.start.y() - b.start.y()) <= span;
    };
    std::vector<Finger *> near;
    for (auto &[k, finger] : fingers_) {
        if (k != key && k.first == key.first && oneHand(finger, touched))
            near.push_back(&finger);
    }
    // Three fingers each within the hand's reach of the others.
    for (std::size_t i = 0; i < near.size(); ++i) {
        for (std::size_t j = i + 1; j < near.size(); ++j) {
            if (oneHand(*near[i], *near[j])) {
                touched.palm = near[i]->palm = near[j]->palm = true;
            }
        }
    }
}

void TouchTaps::touchDown(const Key &key, QWindow *window, QPointF at, quint64 now)
{
    Finger finger{window, widgetAt(window, at), {}, at, ++touches_, now};
    finger.caption = captionOf(finger.on);
    finger.press = finger.order;
    // Another fingertip of the same press: on the same control while a finger that touched just
    // before is still down.
    for (const auto &[k, other] : fingers_) {
        if (k.first == key.first && finger.on && other.on == finger.on && other.window == window &&
            now >= other.downAt && now - other.downAt < controls::runIntervalMs()) {
            finger.press = other.press;
            break;
        }
    }
    fingers_[key] = finger;
    findPalm(key);
}

std::optional<TouchTaps::Finger> TouchTaps::liftOff(const Key &key, QWindow *window, QPointF at, quint64 now)
{
    const auto found = fingers_.find(key);
    if (found == fingers_.end())
        return std::nullopt;
    const Finger finger = found->second;
    fingers_.erase(found);
    // Lifted off the control it touched: a tap, once for the press. Slid off it, a palm's, or
    // held too long: nothing.
    const bool taps = !finger.palm && apart(now, finger.downAt) <= LongestPressMs &&
                      !tapped_.contains(finger.press) && finger.window == window &&
                      isOn(finger.on, widgetAt(window, at));
    if (taps)
        tapped_.insert(finger.press);
    if (std::none_of(fingers_.begin(), fingers_.end(),
                     [&](const auto &f) { return f.second.press == finger.press; }))
        tapped_.erase(finger.press);
    return taps ? std::optional(finger) : std::nullopt;
}

void TouchTaps::forget(const QInputDevice *device)
{
    std::erase_if(fingers_, [device](const auto &f) { return f.first.first == device; });
    std::erase_if(tapped_, [this](quint64 press) {
        return std::none_of(fingers_.begin(), fingers_.end(),
                            [press](const auto &f) { return f.second.press == press; });
    });
}

bool TouchTaps::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::TouchEnd &&
         type != QEvent::TouchCancel) ||
        !watched->isWindowType())
        return false;
    auto *window = static_cast<QWindow *>(watched);
    auto *touch = static_cast<QTouchEvent *>(event);
    const QPointingDevice *device = touch->pointingDevice();
    const quint64 now = touch->timestamp();

    // The fingers that tapped, and where they lifted.
    std::vector<std::pair<Finger, QPointF>> taps;
    if (type == QEvent::TouchCancel) {
        forget(device);
    } else {
        for (const QEventPoint &point : touch->points()) {
            const Key key(device, point.id());
            if (point.state() == QEventPoint::State::Pressed)
                touchDown(key, window, point.globalPosition(), now);
            else if (point.state() == QEventPoint::State::Released)
                if (const auto tapped = liftOff(key, window, point.globalPosition(), now))
                    taps.emplace_back(*tapped, point.globalPosition());
        }
    }
    std::sort(taps.begin(), taps.end(),
              [](const auto &a, const auto &b) { return a.first.order < b.first.order; });
    for (const auto &[finger, end] : taps)
        pending_.push_back(
            {window, finger.on, finger.caption, device, finger.start, end, now, touch->modifiers()});
    // Each tap a click at the time the finger lifted, one after the other once the touch has
    // been dealt with.
    if (!taps.empty())
        QMetaObject::invokeMethod(this, &TouchTaps::clickPending, Qt::QueuedConnection);
    // The taps are the touch's only effect: no control sees the touch itself, and Qt makes no
    // mouse of the first finger.
    touch->setAccepted(true);
    return true;
}

void TouchTaps::clickPending()
{
    // Each event made just before it is sent: events of one device share their point.
    while (!pending_.empty()) {
        const Click tap = pending_.front();
        pending_.pop_front();
        // What a click before it brought up, or renamed, is not what the finger touched: not
        // even a child of it, where the finger touched the window's background.
        if (!tap.window || !tap.on || widgetAt(tap.window, tap.start) != tap.on ||
            captionOf(tap.on) != tap.caption)
            continue;
        const auto send = [&](QEvent::Type type, QPointF global, Qt::MouseButtons held) {
            const QPointF local = tap.window->mapFromGlobal(global);
            QMouseEvent click(type, local, local, global, Qt::LeftButton, held, tap.modifiers, tap.device);
            click.setTimestamp(tap.at);
            QCoreApplication::sendEvent(tap.window, &click);
        };
        send(QEvent::MouseButtonPress, tap.start, Qt::LeftButton);
        if (tap.window)
            send(QEvent::MouseButtonRelease, tap.end, Qt::NoButton);
    }
}
