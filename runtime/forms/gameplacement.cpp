// SPDX-License-Identifier: GPL-3.0-or-later
// Where a game window stands: centred on its outer frame on the available area of the main
// window's screen, the frame foretold by the window manager or learnt once it is mapped, at the
// scale that fits, and again when the screens change.
#include "gamewindow.h"

#include "desktop.h"
#include "mainframe.h"
#include "units.h"
#include "windowhost.h"

#include <QWindow>

namespace {
// How long the first showing of a game window waits for the window manager to foretell its
// frame. It answers in a few milliseconds; one that does not is made up for when the real frame
// is known.
constexpr int FrameAnswerMs = 250;
} // namespace

namespace {
QSize sidesOf(const QMargins &frame)
{
    return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}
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
        connect(watch_, &desktop::WindowWatch::frameChanged, this, [this] { frameChanged(true); });
        connect(watch_, &desktop::WindowWatch::destroyedFromOutside, this, &GameWindow::lostFromOutside);
    }
    placeCentred(foretoldFrame());
    awaitingFrame_ = true;
}

QMargins GameWindow::currentFrame() const
{
    return client()->windowHandle() ? client()->windowHandle()->frameMargins() : QMargins();
}

void GameWindow::placeCentred(const QMargins &frame)
{
    // The client area is placed, not the frame: the window manager then keeps it exactly there
    // (static gravity), also when the window is mapped again.
    const QRect area = program().availableArea();
    setScale(units::fittingScale(definedClientSize(), sidesOf(frame), area.size(), program().largestScale()));
    const QSize outer = client()->size().grownBy(frame);
    const QPoint frameAt(
        area.left() + units::twipsToPixels(units::centredEdge(float(units::pixelsToTwips(area.width())),
                                                              float(units::pixelsToTwips(outer.width())))),
        area.top() + units::twipsToPixels(units::centredEdge(float(units::pixelsToTwips(area.height())),
                                                             float(units::pixelsToTwips(outer.height())))));
    placedAt_ = frameAt + QPoint(frame.left(), frame.top());
    placedWith_ = frame;
    movedByUser_ = false;
    client()->setGeometry(QRect(placedAt_, client()->size()));
}

bool GameWindow::staysInView(QPoint topLeft, const QMargins &frame) const
{
    const QRect area = program().availableArea();
    return units::fittingScale(definedClientSize(), sidesOf(frame), area.size(), program().largestScale()) ==
               scale() &&
           area.contains(QRect(topLeft, client()->size()).marginsAdded(frame));
}

void GameWindow::screenChanged()
{
    if (!isLoaded())
        return;
    if (!isVisible()) {
        placeAnew_ = true;
        return;
    }
    const QPoint at = client()->geometry().topLeft();
    // Until the window manager has framed it, the frame it was placed with is the best guess.
    const QMargins frame = awaitingFrame_ ? placedWith_ : currentFrame();
    if (movedByUser_ && staysInView(at, frame))
        return;
    placeCentred(frame);
}

void GameWindow::movedAfterScreensChanged()
{
    if (isVisible() && !awaitingFrame_ && client()->geometry().topLeft() != placedAt_)
        placeCentred(currentFrame());
}

void GameWindow::frameChanged(bool reported)
{
    if (!awaitingFrame_ || !client()->isVisible())
        return;
    // Where the window manager reports frames, only a report after mapping tells the real one;
    // before that Qt knows no more than the forecast.
    if (watch_->isActive() && !reported)
        return;
    const QMargins real = client()->windowHandle()->frameMargins();
    // A titled window gets a frame; no frame yet means the window manager is not done.
    if (real.isNull() && !placedWith_.isNull())
        return;
    awaitingFrame_ = false;
    // Only a window still where it was put; one the user or the window manager placed
    // elsewhere in between stays put.
    if (real != placedWith_ && client()->geometry().topLeft() == placedAt_)
        placeCentred(real);
}
