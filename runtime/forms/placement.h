// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// Where a game window stands, without the window: it is told what happens to the window and
// what the window and its screen look like at that moment, and answers what the window is to do.
//
// The window is centred on its outer size, frame included, on the available area at the largest
// scale that fits there. The window manager frames a window only once it is mapped, so the first
// placing uses a foretold frame and waits for the real one. A hidden window keeps its place and
// is shown there again, unless the screens changed in between or the place is no longer wholly
// in view. When the screens change, a window the user moved stays where it is as long as it
// stays in view; every other one is centred again.
class Placement {
public:
    enum class State {
        // Where it was put (or, before its first showing, put nowhere yet: at the origin).
        Placed,
        // Put with a frame foretold; the window manager has not framed it yet.
        AwaitingFrame,
        // Moved from where it was put, by the user (or the window manager at the user's request).
        MovedByUser,
    };

    // The window as it is now: its client area's top-left corner and size, the frame the window
    // manager gave it (none before it is framed), the scale it is shown at, and whether it shows.
    struct Seen {
        QPoint at;
        QSize size;
        QMargins frame;
        double scale = 1.0;
        bool visible = false;
    };

    // The main window's screen: its available area, and the largest scale a window is shown at.
    struct Screen {
        QRect area;
        double largestScale = 1.0;
    };

    // What the window is to do, in this order: show its client area at a scale (which gives it
    // the defined size at that scale), put the client area's top-left corner at a point, and
    // call movedWhileSettling once the events of the moment are dealt with.
    struct Request {
        std::optional<double> scale;
        std::optional<QPoint> moveTo;
        bool lookAgainLater = false;
        bool operator==(const Request &other) const = default;
    };

    // definedSize: the client area's size at scale 1.
    explicit Placement(QSize definedSize);

    // The first showing, before the window is mapped: centred with the frame the window manager
    // foretells, then waiting for the real one.
    Request centre(const Seen &seen, const QMargins &foretold, const Screen &screen);
    // About to be shown: where it was hidden, or centred anew with the frame it had then.
    Request show(const Seen &seen, const Screen &screen);
    // About to be hidden: its place is kept, taken before unmapping, since some window managers
    // report another place for a window they let go.
    void hide(const Seen &seen);
    // Destroyed from outside (and hidden): shown again where it was.
    void lose(const Seen &seen);

    // Just shown: on platforms that know the frame at once it is known now. Where the window
    // manager reports frames, only its report tells (frameReported).
    Request frameSeen(const Seen &seen, const Screen &screen, bool windowManagerReportsFrames);
    Request frameReported(const Seen &seen, const Screen &screen);

    // The client area moved. While the screens settle, the window manager may be moving it of its
    // own accord: the window is asked to look again later (movedWhileSettling).
    Request moved(QPoint at, bool screensSettling);
    Request movedWhileSettling(const Seen &seen, const Screen &screen);
    // The screens changed (size, available area, one added or removed).
    Request screensChanged(const Seen &seen, const Screen &screen, bool loaded);

    // The outer frame's top-left corner, while hidden; none while it shows.
    std::optional<QPoint> keptFramePos() const;
    // The program moves the outer frame: a hidden window is shown there, a shown one moves.
    Request moveFrame(QPoint framePos, const Seen &seen);

    State state() const { return state_; }
    bool isKept() const { return keptAt_.has_value(); }

private:
    Request centred(const QMargins &frame, const Seen &seen, const Screen &screen);
    Request frameKnown(const Seen &seen, const Screen &screen, bool windowManagerReportsFrames,
                       bool reported);
    bool staysInView(QPoint at, const QMargins &frame, const Seen &seen, const Screen &screen) const;

    QSize definedSize_;
    State state_ = State::Placed;
    // Where the client area was put and the frame it was centred with.
    QPoint placedAt_;
    QMargins placedWith_;
    // While hidden: where the client area will stand when shown again.
    std::optional<QPoint> keptAt_;
    // The frame it had when it was last hidden.
    QMargins keptFrame_;
    // The screens changed while it was hidden: centred anew when shown.
    bool placeAnew_ = false;
};
