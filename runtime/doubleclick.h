// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Program;
class QWindow;

// A double-click acts once. Its second press does nothing where the click before it brought up
// a new screen or window under the pointer, or renamed the button under it: a child who
// double-clicks the welcome button does not land on the stop sign of the choice screen, and one
// who double-clicks "memo" does not turn a card. Other double-clicks (two letters, say) are two
// clicks, as always. Watches the presses as the windows receive them from the desktop.
class DoubleClickGuard : public QObject {
public:
    explicit DoubleClickGuard(Program &program);
    ~DoubleClickGuard() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the press, the second of a double-click, would act on something the click before
    // it did not see.
    bool landsOnSomethingNew(QWindow *window, const QMouseEvent &press) const;
    static QWidget *widgetAt(QWindow *window, QPointF global);

    Program &program_;
    controls::ClickMemory lastClick_;
    // At the last click, before it acted: the windows shown so far, and what it clicked.
    quint64 showingsAtClick_ = 0;
    QPointer<QWidget> clicked_;
    QString captionAtClick_;
    // The button of a press let go unseen, until its release.
    Qt::MouseButton swallowing_ = Qt::NoButton;
};
