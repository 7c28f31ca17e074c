// SPDX-License-Identifier: GPL-3.0-or-later
// Where a game window stands: centred on its outer frame on the available area of the main
// window's screen, the frame foretold by the window manager or learnt once it is mapped, at the
// scale that fits, and again when the screens change.
#include "gamewindow.h"

#include "desktop.h"
#include "mainframe.h"
#include "windowhost.h"

#include <QTimer>
#include <QWindow>

namespace {
// How long the first showing of a game window waits for the window manager to foretell its
// frame. It answers in a few milliseconds; one that does not is made up for when the real frame
// is known.
constexpr int FrameAnswerMs = 250;
} // namespace

QMargins GameWindow::foretoldFrame() const
{
    // Asked of the window manager; where it does not answer, the frame it gave the main window
    // (which lacks the side borders of a maximised window on some); elsewhere Qt's own view.
    if (auto asked = desktop::askFrameExtents(client()->windowHandle(), FrameAnswerMs))
        return *asked;
    const QMargins own = client()->windowHandle()->frameMargins();
    if (!own.isNull())
        return own;
    if (QWindow *main = program().mainFrame().platformWindow())
        return main->frameMargins();
    return {};
}

void GameWindow::centreOnScreenWhenFramed()
{
    // The platform window must exist before it gets its place and its transient parent.
    client()->winId();
    if (QWindow *main = program().mainFrame().platformWindow())
        client()->windowHandle()->setTransientParent(main);
    if (!watch_) {
        watch_ = new desktop::WindowWatch(client()->windowHandle(), this);
        connect(watch_, &desktop::WindowWatch::frameChanged, this,
                [this] { follow(placement_.frameReported(seen(), screen())); });
        connect(watch_, &desktop::WindowWatch::destroyedFromOutside, this, &GameWindow::lostFromOutside);
    }
    const QMargins foretold = foretoldFrame();
    follow(placement_.centre(seen(), foretold, screen()));
}

QMargins GameWindow::currentFrame() const
{
    return client()->windowHandle() ? client()->windowHandle()->frameMargins() : QMargins();
}

Placement::Seen GameWindow::seen() const
{
    return {client()->geometry().topLeft(), client()->size(), currentFrame(), scale(), isVisible()};
}

Placement::Screen GameWindow::screen() const
{
    return {program().availableArea(), program().largestScale()};
}

void GameWindow::follow(const Placement::Request &asked)
{
    if (asked.scale)
        setScale(*asked.scale);
    if (asked.moveTo)
        client()->setGeometry(QRect(*asked.moveTo, client()->size()));
    if (asked.lookAgainLater)
        QTimer::singleShot(0, this, &GameWindow::movedAfterScreensChanged);
}

void GameWindow::screenChanged()
{
    follow(placement_.screensChanged(seen(), screen(), isLoaded()));
}

void GameWindow::movedAfterScreensChanged()
{
    follow(placement_.movedWhileSettling(seen(), screen()));
}
