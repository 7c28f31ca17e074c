// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSizeF>
#include <QtGlobal>

class Form;
class MainFrame;
class RandomSource;
class Speaker;
struct WindowClass;

// The parts the program's frame plays, by which its windows reach each other: app/ says which
// window class plays which, so that a window names another by its part, checked by the compiler,
// not by a name that is looked up as the program runs. A game plays no part: it is reached by its
// window class, which app/ registers, so that the runtime names no game.
enum class Role { MainWindow, WelcomeScreen, ChoiceScreen, ClosingScreen };

// What a window asks of the owner of the windows (Program, which makes them): the other windows,
// the screens, the voice, the random source and the end. The windows know the owner through this
// alone, so that the owner may know the windows without their knowing it in turn.
class WindowHost {
public:
    // The window of a part, created on first reference.
    virtual Form &form(Role role) = 0;
    // The window of a registered class (a game), created on first reference.
    virtual Form &form(const WindowClass &cls) = 0;
    virtual Form &mainForm() = 0;
    virtual MainFrame &mainFrame() = 0;
    // Unloads a window if it exists; never creates it.
    virtual void unload(Role role) = 0;

    // The way from screen to screen, written once; after each step the main window is enabled
    // exactly while no game is shown. The welcome button and "&Basis": the choice screen for the
    // welcome screen. A game's button: the game for the choice screen. A game's way out: the
    // choice screen for the game. The stop sign: the closing screen, before the choice screen.
    virtual void showChoiceScreen() = 0;
    virtual void openGame(const WindowClass &game) = 0;
    virtual void leaveGame(Form &game) = 0;
    virtual void showClosingScreen() = 0;

    // The screen of the main window, in twips.
    virtual QSizeF screenTwips() const = 0;
    // The available area (the screen less the desktop's panels) of the main window's screen, in
    // pixels on the desktop.
    virtual QRect availableArea() const = 0;
    // The screens changed: every window keeps itself in view, once the changes of the moment
    // are all in.
    virtual void screensChanged() = 0;
    // Whether the screens changed a moment ago, and the window manager may still be moving
    // windows of its own accord.
    virtual bool screensSettling() const = 0;
    // The main window's client area changed: the child screens keep themselves in view.
    virtual void mainAreaChanged() = 0;
    // The largest scale a window is shown at: 1, as defined, or (for a large board) as large as
    // fits its area.
    virtual double largestScale() const = 0;

    // Called whenever a window becomes the program's active window; runs its onActivated
    // unless it already was the active one (coming back from another application is no
    // activation).
    virtual void noteActivated(Form *form) = 0;
    virtual Form *activeForm() const = 0;

    // Says words and verdicts.
    virtual Speaker &speaker() = 0;
    virtual RandomSource &random() = 0;
    // Ends the program at once with every window. The caller returns straight away.
    virtual void end() = 0;

protected:
    ~WindowHost() = default;
};
