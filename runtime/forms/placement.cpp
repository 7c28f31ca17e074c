// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include "units.h"

namespace {
QSize sidesOf(const QMargins &frame)
{
    return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

QPoint topLeftOf(const QMargins &frame)
{
    return {frame.left(), frame.top()};
}
} // namespace

Placement::Placement(QSize definedSize)
    : definedSize_(definedSize)
{}

Placement::Request Placement::centred(const QMargins &frame, const Seen &seen, const Screen &screen)
{
    // The client area is placed, not the frame: the window manager then keeps it exactly there
    // (static gravity), also when the window is mapped again.
    Request asked;
    const QRect &area = screen.area;
    const double fit = units::fittingScale(definedSize_, sidesOf(frame), area.size(), screen.largestScale);
    QSize size = seen.size;
    if (fit != seen.scale) {
        asked.scale = fit;
        size = units::scaled(definedSize_, fit);
    }
    const QSize outer = size.grownBy(frame);
    const QPoint frameAt(
        area.left() + units::twipsToPixels(units::centredEdge(float(units::pixelsToTwips(area.width())),
                                                              float(units::pixelsToTwips(outer.width())))),
        area.top() + units::twipsToPixels(units::centredEdge(float(units::pixelsToTwips(area.height())),
                                                             float(units::pixelsToTwips(outer.height())))));
    placedAt_ = frameAt + topLeftOf(frame);
    placedWith_ = frame;
    if (state_ == State::MovedByUser)
        state_ = State::Placed;
    asked.moveTo = placedAt_;
    return asked;
}

bool Placement::staysInView(QPoint at, const QMargins &frame, const Seen &seen, const Screen &screen) const
{
    return units::fittingScale(definedSize_, sidesOf(frame), screen.area.size(), screen.largestScale) ==
               seen.scale &&
           screen.area.contains(QRect(at, seen.size).marginsAdded(frame));
}

Placement::Request Placement::centre(const Seen &seen, const QMargins &foretold, const Screen &screen)
{
    const Request asked = centred(foretold, seen, screen);
    state_ = State::AwaitingFrame;
    return asked;
}

Placement::Request Placement::show(const Seen &seen, const Screen &screen)
{
    // Shown again: the place it had, given as the client area's, which the window manager keeps
    // exactly (mapped again with the frame's place, some move it by the title bar each time).
    Request asked;
    if (keptAt_) {
        if (placeAnew_ || !staysInView(*keptAt_, keptFrame_, seen, screen)) {
            asked = centred(keptFrame_, seen, screen);
            state_ = State::AwaitingFrame;
        } else {
            asked.moveTo = *keptAt_;
        }
    }
    keptAt_.reset();
    placeAnew_ = false;
    return asked;
}

void Placement::hide(const Seen &seen)
{
    keptAt_ = seen.at;
    keptFrame_ = seen.frame;
    if (state_ == State::AwaitingFrame)
        state_ = State::Placed;
}

void Placement::lose(const Seen &seen)
{
    keptAt_ = seen.at;
}

Placement::Request Placement::frameSeen(const Seen &seen, const Screen &screen,
                                        bool windowManagerReportsFrames)
{
    return frameKnown(seen, screen, windowManagerReportsFrames, false);
}

Placement::Request Placement::frameReported(const Seen &seen, const Screen &screen)
{
    return frameKnown(seen, screen, true, true);
}

Placement::Request Placement::frameKnown(const Seen &seen, const Screen &screen,
                                         bool windowManagerReportsFrames, bool reported)
{
    if (state_ != State::AwaitingFrame || !seen.visible)
        return {};
    // Where the window manager reports frames, only a report after mapping tells the real one;
    // before that Qt knows no more than the forecast.
    if (windowManagerReportsFrames && !reported)
        return {};
    // A titled window gets a frame; no frame yet means the window manager is not done.
    if (seen.frame.isNull() && !placedWith_.isNull())
        return {};
    state_ = State::Placed;
    // Only a window still where it was put; one the user or the window manager placed
    // elsewhere in between stays put.
    if (seen.frame != placedWith_ && seen.at == placedAt_)
        return centred(seen.frame, seen, screen);
    return {};
}

Placement::Request Placement::moved(QPoint at, bool screensSettling)
{
    Request asked;
    if (state_ != State::AwaitingFrame && at != placedAt_) {
        // While the screens settle it is the window manager's doing, not the user's.
        if (screensSettling)
            asked.lookAgainLater = true;
        else
            state_ = State::MovedByUser;
    }
    return asked;
}

Placement::Request Placement::movedWhileSettling(const Seen &seen, const Screen &screen)
{
    if (seen.visible && state_ != State::AwaitingFrame && seen.at != placedAt_)
        return centred(seen.frame, seen, screen);
    return {};
}

Placement::Request Placement::screensChanged(const Seen &seen, const Screen &screen, bool loaded)
{
    if (!loaded)
        return {};
    if (!seen.visible) {
        placeAnew_ = true;
        return {};
    }
    // Until the window manager has framed it, the frame it was placed with is the best guess.
    const QMargins frame = state_ == State::AwaitingFrame ? placedWith_ : seen.frame;
    if (state_ == State::MovedByUser && staysInView(seen.at, frame, seen, screen))
        return {};
    return centred(frame, seen, screen);
}

std::optional<QPoint> Placement::keptFramePos() const
{
    if (keptAt_)
        return *keptAt_ - topLeftOf(keptFrame_);
    return std::nullopt;
}

Placement::Request Placement::moveFrame(QPoint framePos, const Seen &seen)
{
    if (keptAt_) {
        keptAt_ = framePos + topLeftOf(keptFrame_);
        return {};
    }
    Request asked;
    asked.moveTo = framePos + topLeftOf(seen.frame);
    return asked;
}
