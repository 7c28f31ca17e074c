// SPDX-License-Identifier: GPL-3.0-or-later
#include "touchtaps.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

QWidget *widgetAt(QWindow *window, QPointF global)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() != window)
            continue;
        QWidget *child = top->childAt(top->mapFromGlobal(global.toPoint()));
        return child ? child : top;
    }
    return nullptr;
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

    struct Tap {
        quint64 order;
        QPointF start;
        QPointF end;
    };
    std::vector<Tap> taps;
    if (type == QEvent::TouchCancel) {
        std::erase_if(fingers_, [device](const auto &f) { return f.first.first == device; });
    } else {
        for (const QEventPoint &point : touch->points()) {
            const auto key = std::pair<const QInputDevice *, int>(device, point.id());
            switch (point.state()) {
            case QEventPoint::State::Pressed:
                fingers_[key] = {window, widgetAt(window, point.globalPosition()), point.globalPosition(),
                                 ++touches_};
                break;
            case QEventPoint::State::Released: {
                const auto found = fingers_.find(key);
                if (found == fingers_.end())
                    break;
                const Finger finger = found->second;
                fingers_.erase(found);
                QWidget *under = widgetAt(window, point.globalPosition());
                // Lifted off the control it touched: a tap. Slid off it: nothing.
                if (finger.on && finger.window == window && under &&
                    (under == finger.on || finger.on->isAncestorOf(under)))
                    taps.push_back({finger.order, finger.start, point.globalPosition()});
                break;
            }
            default:
                break;
            }
        }
    }
    std::sort(taps.begin(), taps.end(), [](const Tap &a, const Tap &b) { return a.order < b.order; });
    for (const Tap &tap : taps)
        pending_.push_back({window, device, tap.start, tap.end, touch->timestamp(), touch->modifiers()});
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
        if (!tap.window)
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
