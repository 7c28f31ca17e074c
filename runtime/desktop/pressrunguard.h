// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pressrun.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWindow;

// A run of presses acts once where it would act on something new. A press that goes on a run
// (a double-click, or a child's impatient run of clicks; see controls::PressRun) does nothing where
// an earlier press of the same run brought up a screen, a window or a control under the pointer,
// or renamed the button under it: a child who clicks the welcome button three times does not
// land on the stop sign of the choice screen, and one who clicks "memo" four times does not turn
// a card. Other runs (on one letter, say) act at every press, as always. Watches the presses as
// the windows receive them from the desktop, and every widget as it is shown.
class PressRunGuard : public QObject {
public:
    PressRunGuard();
    ~PressRunGuard() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the press would act on something that the run's first press did not see.
    bool landsOnSomethingNew(QWindow *window, const QMouseEvent &press) const;

    controls::PressRun run_;
    // Counts the showings of widgets; each shown widget keeps the count of its last showing.
    quint64 showings_ = 0;
    // At the run's first press, before it acted: the showings so far, the button under the
    // pointer and its caption.
    quint64 showingsAtRunStart_ = 0;
    QPointer<QWidget> pressedAtRunStart_;
    QString captionAtRunStart_;
    // The button of a press let go unseen, until its release.
    Qt::MouseButton swallowing_ = Qt::NoButton;
};
