// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "random.h"
#include "speaker.h"
#include "windowhost.h"

#include <QRect>
#include <QSizeF>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class PressRunGuard;
class TouchTaps;
class Form;
class MainFrame;
class Program;
class QScreen;
class QWidget;
class ScreenWatch;
namespace def {
struct Window;
}

// A window class of the program: its name, how to make its one window object, and its
// definition table where it has one.
struct WindowClass {
    const char *name;
    std::unique_ptr<Form> (*create)(WindowHost &program);
    const def::Window *definition = nullptr;
};

// The window class of W, whose constructor takes the owner of the windows.
template <class W> WindowClass windowClassOf(const char *name, const def::Window *definition = nullptr)
{
    return {name, [](WindowHost &program) -> std::unique_ptr<Form> { return std::make_unique<W>(program); },
            definition};
}

// Owns the program's windows, one object per registered window class, each created the first
// time code refers to it and destroyed in reverse order of creation. Also the one way to end
// the program and the source of random numbers.
class Program : public WindowHost {
public:
    Program();
    virtual ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Window classes are registered before the program starts: the frame's each with its part,
    // a game by its class alone. The main window holds the child screens and is the owner of the
    // game windows.
    void registerWindow(Role role, const WindowClass &cls);
    void registerWindow(const WindowClass &cls);

    // The window of a part, of a class, or of a class by its name (as a test finds it), created
    // on first reference. A part or class nobody registered is a fault of the program and ends it
    // with a message naming it.
    Form &form(Role role) override;
    Form &form(const WindowClass &cls) override;
    Form &form(const QString &name);
    // The window of that class if it has been created, without creating it.
    Form *existingForm(const QString &name) const;
    Form *existingForm(Role role) const;
    Form *existingForm(const WindowClass &cls) const;

    void showChoiceScreen() override;
    void openGame(const WindowClass &game) override;
    void leaveGame(Form &game) override;
    void showClosingScreen() override;
    void unload(Role role) override;

    MainFrame &mainFrame() override;
    Form &mainForm() override { return form(Role::MainWindow); }

    // Shows the start window; a child screen's parent, the main window, loads first.
    void start(Role startWindow);

    void end() override;
    bool hasEnded() const { return ended_; }
    // Runs instead of hiding every window and leaving the event loop.
    void setEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }

    QSizeF screenTwips() const override;
    QRect availableArea() const override;
    void screensChanged() override;
    bool screensSettling() const override;
    void mainAreaChanged() override;
    double largestScale() const override;
    // When every screen and game is shown as large as fits its area (for an interactive
    // whiteboard) rather than as defined, smaller only where that does not fit: never, always,
    // or where children touch a screen on which the smallest button would be too small for a
    // finger, judged anew whenever the windows are placed.
    enum class Fill { Never, Always, OnBoard };
    void setFillAreas(Fill when) { fill_ = when; }

    RandomSource &random() override { return *random_; }
    void setRandom(std::unique_ptr<RandomSource> source) { random_ = std::move(source); }

    // Says words and verdicts; silent until one is set.
    Speaker &speaker() override { return *speaker_; }
    void setSpeaker(std::unique_ptr<Speaker> speaker) { speaker_ = std::move(speaker); }

    void noteActivated(Form *form) override;
    Form *activeForm() const override { return active_; }

private:
    // The main window enabled exactly while no game is shown.
    void enableMainWindowUnlessAGameShows();

    // The screen of the main window, or the primary one before it is made.
    QScreen *mainScreen() const;
    // The smaller side, in twips, of the smallest control a press goes to in any registered
    // window.
    int smallestPressTarget() const;

    // Outlives the windows, which may speak until they are gone.
    std::unique_ptr<Speaker> speaker_;
    std::map<QString, WindowClass> classes_;
    std::map<Role, QString> roles_;
    std::map<QString, Form *> forms_;
    // In order of creation; destroyed from the back.
    std::vector<std::unique_ptr<Form>> created_;
    std::unique_ptr<RandomSource> random_;
    std::function<void()> endHandler_;
    Form *active_ = nullptr;
    bool ended_ = false;
    std::unique_ptr<ScreenWatch> screenWatch_;
    Fill fill_ = Fill::Never;
    std::unique_ptr<PressRunGuard> pressRunGuard_;
    std::unique_ptr<TouchTaps> touchTaps_;
};
