// SPDX-License-Identifier: GPL-3.0-or-later
#include "focusmarks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace controls {

namespace {

bool keyboardInput = false;

// Tells whether the keyboard or the mouse was used last, and repaints the focused control when
// that changes, so its mark follows.
class InputWatch : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        bool keyboard = keyboardInput;
        switch (event->type()) {
        case QEvent::KeyPress:
            keyboard = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            keyboard = false;
            break;
        default:
            break;
        }
        if (keyboard != keyboardInput) {
            keyboardInput = keyboard;
            if (QWidget *focus = QApplication::focusWidget())
                focus->update();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void installFocusMarks()
{
    static InputWatch *watch = nullptr;
    if (!watch) {
        watch = new InputWatch;
        watch->setParent(qApp);
        qApp->installEventFilter(watch);
    }
}

bool keyboardInUse()
{
    return keyboardInput;
}

bool isEnter(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace controls
