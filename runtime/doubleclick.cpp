// SPDX-License-Identifier: GPL-3.0-or-later
#include "doubleclick.h"

#include "form.h"
#include "program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

// Drops the second press of a double-click where the first click changed what lies under the
// pointer. As a filter on the application it sees mouse events at the windows, before any widget
// does. Each release let through records the click, the count of showings, the widget and its
// caption; the next press is compared with that record. A dropped press takes its double-click
// event and its release with it.
DoubleClickGuard::DoubleClickGuard(Program &program)
    : program_(program)
{
    qApp->installEventFilter(this);
}

DoubleClickGuard::~DoubleClickGuard()
{
    qApp->removeEventFilter(this);
}

QWidget *DoubleClickGuard::widgetAt(QWindow *window, QPointF global)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() != window)
            continue;
        QWidget *child = top->childAt(top->mapFromGlobal(global.toPoint()));
        return child ? child : top;
    }
    return nullptr;
}

bool DoubleClickGuard::landsOnSomethingNew(QWindow *window, const QMouseEvent &press) const
{
    if (!lastClick_.isSecondPress(press))
        return false;
    QWidget *target = widgetAt(window, press.globalPosition());
    if (!target)
        return false;
    const Form *form = program_.formHolding(target);
    // With 4 showings at the click, a form shown at 5 is new. A target outside any form is judged
    // by its caption alone.
    if (form && form->shownAt() > showingsAtClick_)
        return true;
    const auto *button = qobject_cast<QAbstractButton *>(target);
    // Only the button that was clicked is compared; another button under the pointer is no reason
    // to drop the press.
    return button && target == clicked_ && button->text() != captionAtClick_;
}

bool DoubleClickGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
         type != QEvent::MouseButtonRelease) ||
        !watched->isWindowType())
        return false;
    auto *window = static_cast<QWindow *>(watched);
    const auto &mouse = *static_cast<QMouseEvent *>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (swallowing_ == Qt::NoButton && landsOnSomethingNew(window, mouse)) {
            // The click stays the one to measure from: a third quick press is let go as well.
            swallowing_ = mouse.button();
            return true;
        }
        // A press let through begins a click of its own, which its release records.
        lastClick_.forget();
        return false;
    case QEvent::MouseButtonDblClick:
        return swallowing_ == mouse.button();
    default:
        // Returns before the record below is made, so a dropped click never replaces the one that
        // was measured from.
        if (swallowing_ == mouse.button()) {
            swallowing_ = Qt::NoButton;
            return true;
        }
        // Noted before the click acts, which may show windows and rename the button.
        lastClick_.note(mouse);
        showingsAtClick_ = program_.showings();
        clicked_ = widgetAt(window, mouse.globalPosition());
        if (const auto *button = qobject_cast<QAbstractButton *>(clicked_.data()))
            captionAtClick_ = button->text();
        else
            captionAtClick_.clear();
        // Let through, so the click acts only after the record is complete.
        return false;
    }
}
