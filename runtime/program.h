#pragma once

#include "random.h"
#include "speaker.h"

#include <QRect>
#include <QSizeF>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class DoubleClickGuard;
class Form;
class MainFrame;
class Program;
class QScreen;
class QWidget;
class ScreenWatch;
namespace def {
struct Window;
}

// The parts the windows play, by which they reach each other: app/ says which window class plays
// which, so that a window names another by its part, checked by the compiler, not by a name
// that is looked up as the program runs.
enum class Role { MainWindow, WelcomeScreen, ChoiceScreen, WordGame, MemoryGame, ClosingScreen };

// A window class of the program: its name, how to make its one window object, and its
// definition table where it has one.
struct WindowClass {
    const char *name;
    std::unique_ptr<Form> (*create)(Program &program);
    const def::Window *definition = nullptr;
};

// The window class of W, whose constructor takes the owner of the windows.
template <class W> WindowClass windowClassOf(const char *name, const def::Window *definition = nullptr)
{
    return {name, [](Program &program) -> std::unique_ptr<Form> { return std::make_unique<W>(program); },
            definition};
}

// Owns the program's windows, one object per registered window class, each created the first
// time code refers to it and destroyed in reverse order of creation. Also the one way to end
// the program and the source of random numbers.
class Program {
public:
    Program();
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Window classes are registered, each with its part, before the program starts. The main
    // window holds the child screens and is the owner of the game windows.
    void registerWindow(Role role, const WindowClass &cls);

    // The window of a part, or of a class by its name (as a test finds it), created on first
    // reference. A part or name nobody registered is a fault of the program and ends it with a
    // message naming it.
    Form &form(Role role);
    Form &form(const QString &name);
    // The window of that class if it has been created, without creating it.
    Form *existingForm(const QString &name) const;
    // Unloads a window if it exists; never creates it.
    void unload(Role role);

    MainFrame &mainFrame();
    Form &mainForm() { return form(Role::MainWindow); }

    // Shows the start window; a child screen's parent, the main window, loads first.
    void start(Role startWindow);

    // Ends the program at once with every window. The caller returns straight away.
    void end();
    bool hasEnded() const { return ended_; }
    // Runs instead of hiding every window and leaving the event loop.
    void setEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }

    // The screen of the main window, in twips.
    QSizeF screenTwips() const;
    // The available area (the screen less the desktop's panels) of the main window's screen, in
    // pixels on the desktop.
    QRect availableArea() const;

    // The screens changed: every window keeps itself in view, once the changes of the moment
    // are all in.
    void screensChanged();
    // Whether the screens changed a moment ago, and the window manager may still be moving
    // windows of its own accord.
    bool screensSettling() const;
    // The main window's client area changed: the child screens keep themselves in view.
    void mainAreaChanged();

    // Counts the showings of windows that were hidden; returns this one's number.
    quint64 noteShowing() { return ++showings_; }
    quint64 showings() const { return showings_; }
    // The window a widget belongs to, if any.
    Form *formHolding(const QWidget *widget) const;

    RandomSource &random() { return *random_; }
    void setRandom(std::unique_ptr<RandomSource> source) { random_ = std::move(source); }

    // Says words and verdicts; silent until one is set.
    Speaker &speaker() { return *speaker_; }
    void setSpeaker(std::unique_ptr<Speaker> speaker) { speaker_ = std::move(speaker); }

    // Called whenever a window becomes the program's active window; runs its Form_Activate
    // unless it already was the active one (coming back from another application is no
    // activation).
    void noteActivated(Form *form);
    Form *activeForm() const { return active_; }

private:
    // The screen of the main window, or the primary one before it is made.
    QScreen *mainScreen() const;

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
    quint64 showings_ = 0;
    std::unique_ptr<ScreenWatch> screenWatch_;
    std::unique_ptr<DoubleClickGuard> doubleClickGuard_;
};
