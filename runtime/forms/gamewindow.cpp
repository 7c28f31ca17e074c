// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamewindow.h"

#include "desktop.h"
#include "mainframe.h"
#include "speaker.h"
#include "windowhost.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

GameWindow::GameWindow(WindowHost &program, const def::Window &window, Border border)
    : Form(program, QString::fromLatin1(window.name))
    , sizable_(border == Border::Sizable)
{
    auto *w = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setClient(w);
    setOuter(w);
    controls_ = buildControls(window);
    placement_ = Placement(definedClientSize());
    if (border == Border::Sizable) {
        // Starts at the definition's size but takes any size the user gives it.
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    w->installEventFilter(this);
    program.mainForm().outer()->installEventFilter(this);
}

GameWindow::~GameWindow() = default;

void GameWindow::backToChoiceScreen()
{
    program().leaveGame(*this);
}

void GameWindow::lostFromOutside()
{
    if (!isVisible())
        return;
    leaveLostWindow();
    // The platform window is gone; the next showing makes a new one, placed where this one was.
    placement_.lose(seen());
    client()->hide();
    client()->windowHandle()->destroy();
}

void GameWindow::mainWindowActivated()
{
    Form &main = program().mainForm();
    if (isVisible() && !main.isEnabled() && QApplication::activeWindow() == main.outer()) {
        client()->raise();
        client()->activateWindow();
    }
}

void GameWindow::resizeClient(QSize pixels)
{
    if (sizable_)
        client()->resize(pixels);
    else
        Form::resizeClient(pixels);
}

void GameWindow::makeVisible()
{
    QWidget *w = client();
    w->winId();
    if (QWindow *main = program().mainFrame().platformWindow())
        w->windowHandle()->setTransientParent(main);
    follow(placement_.show(seen(), screen()));
    w->show();
    w->raise();
    w->activateWindow();
    follow(placement_.frameSeen(seen(), screen(), watch_ && watch_->isActive()));
    // The games speak; the program's voice gets ready once one has been painted.
    program().speaker().prepareWith(*w);
}

void GameWindow::makeHidden()
{
    placement_.hide(seen());
    client()->hide();
}

QPoint GameWindow::outerPos() const
{
    if (auto kept = placement_.keptFramePos())
        return *kept;
    return Form::outerPos();
}

void GameWindow::moveOuter(QPoint framePos)
{
    follow(placement_.moveFrame(framePos, seen()));
}

bool GameWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && watched == program().mainForm().outer())
        QTimer::singleShot(0, this, &GameWindow::mainWindowActivated);
    if (watched == client()) {
        if (event->type() == QEvent::ActivationChange && client()->isActiveWindow())
            program().noteActivated(this);
        switch (event->type()) {
        case QEvent::Show:
            // Platforms that know the frame at once report no change of it.
            follow(placement_.frameSeen(seen(), screen(), watch_ && watch_->isActive()));
            break;
        case QEvent::Move:
            follow(placement_.moved(client()->geometry().topLeft(), program().screensSettling()));
            break;
        case QEvent::WindowStateChange:
            // The window has no minimise button, but some window managers offer one all the
            // same; a minimised game would leave the child with only the disabled main window.
            if (client()->windowState().testFlag(Qt::WindowMinimized)) {
                QTimer::singleShot(0, client(), [w = client()] {
                    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                    w->activateWindow();
                });
            }
            break;
        default:
            break;
        }
        // Game windows have no close box; closing them from outside is not a way out of a game.
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
