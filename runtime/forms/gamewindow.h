// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form.h"
#include "placement.h"

#include <QMargins>

namespace desktop {
class WindowWatch;
}

// A game window: top-level, above the main window, without close, minimise or maximise
// buttons, and not disabled when the main window is. It is centred on its outer size, frame
// included, on the available area of the main window's screen from its first showing on, at the
// largest scale up to 1 at which it fits there. It keeps its place when it is hidden and shown
// again, as long as that place lies wholly on the available area and the screens did not
// change in between.
class GameWindow : public Form {
    Q_OBJECT
public:
    // Fixed: the window keeps its definition's size. Sizable: the user may resize it; the
    // controls keep their places.
    enum class Border { Fixed, Sizable };
    ~GameWindow() override;

    // Shown: centred again, unless the user moved it and it still lies wholly on the available
    // area at the scale that fits. Hidden: centred anew when it is shown again.
    void screenChanged() override;

protected:
    GameWindow(WindowHost &program, const def::Window &window, Border border = Border::Fixed);
    void makeVisible() override;
    void makeHidden() override;
    QPoint outerPos() const override;
    void moveOuter(QPoint framePos) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeClient(QSize pixels) override;

    // Centres the window on the screen on its outer size. The window manager frames it only
    // when it is mapped, so the frame is foretold and the window placed once more when the
    // real frame is known, unless it was moved in between.
    void centreOnScreenWhenFramed();

    // Leaves the game by its own way out: the window was destroyed from outside, and the child
    // would otherwise be left with the disabled main window alone.
    virtual void leaveLostWindow() = 0;
    // The way back from a game: the choice screen shown, the game hidden, the main window enabled.
    void backToChoiceScreen();

    BuiltControls controls_;

private:
    QMargins foretoldFrame() const;
    QMargins currentFrame() const;
    // The window and its screen as the placement sees them.
    Placement::Seen seen() const;
    Placement::Screen screen() const;
    // Does what the placement asks.
    void follow(const Placement::Request &asked);
    // Moved by the window manager while it deals with new screens: centred again.
    void movedAfterScreensChanged();
    void lostFromOutside();
    // A click beside the game activates the disabled main window; the game takes it back.
    void mainWindowActivated();

    Placement placement_{QSize()};
    const bool sizable_;
    // What the window manager reports of the window: its frame, and its end from outside.
    desktop::WindowWatch *watch_ = nullptr;
};
