// SPDX-License-Identifier: GPL-3.0-or-later
#include "pressrunguard.h"

#include "widgetat.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

namespace {
// The showing count a widget was last shown at.
constexpr char ShownAtProperty[] = "sintShownAt";
} // namespace

PressRunGuard::PressRunGuard()
{
    qApp->installEventFilter(this);
}

PressRunGuard::~PressRunGuard()
{
    qApp->removeEventFilter(this);
}

// Anything from the target up to its window counts, so a control is new too when only its dialog
// has just been shown. A run begun at count 12 gives a dialog shown next the count 13, and 13 > 12
// stops the press. A widget without a stored count reads as 0 and never looks new.
bool PressRunGuard::landsOnSomethingNew(QWindow *window, const QMouseEvent &press) const
{
    QWidget *target = widgetAt(window, press.globalPosition());
    if (!target)
        return false;
    for (const QWidget *w = target; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (w->property(ShownAtProperty).toULongLong() > showingsAtRunStart_)
            return true;
    }
    const auto *button = qobject_cast<QAbstractButton *>(target);
    return button && target == pressedAtRunStart_ && button->text() != captionAtRunStart_;
}

bool PressRunGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Show) {
        // Counting up before storing makes the first count 1, which keeps 0 for widgets not yet
        // seen shown.
        if (watched->isWidgetType())
            watched->setProperty(ShownAtProperty, ++showings_);
        return false;
    }
    // Judged only at the window, before its widgets get the event, so returning true keeps it from
    // all of them.
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
         type != QEvent::MouseButtonRelease) ||
        !watched->isWindowType())
        return false;
    auto *window = static_cast<QWindow *>(watched);
    const auto &mouse = *static_cast<QMouseEvent *>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (!run_.continues(mouse)) {
            // A new run: what the pointer is on before anything of it acts.
            showingsAtRunStart_ = showings_;
            pressedAtRunStart_ = widgetAt(window, mouse.globalPosition());
            const auto *button = qobject_cast<QAbstractButton *>(pressedAtRunStart_.data());
            captionAtRunStart_ = button ? button->text() : QString();
            return false;
        }
        // One swallowed button at a time: a second button's press must not overwrite the one whose
        // release is awaited.
        if (swallowing_ == Qt::NoButton && landsOnSomethingNew(window, mouse)) {
            swallowing_ = mouse.button();
            return true;
        }
        return false;
    case QEvent::MouseButtonDblClick:
        // Shares the fate of the press it belongs to.
        return swallowing_ == mouse.button();
    default:
        // The release goes with its press, so no widget sees a release alone.
        if (swallowing_ == mouse.button()) {
            swallowing_ = Qt::NoButton;
            return true;
        }
        return false;
    }
}
