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
class QWidget;
class ScreenWatch;
namespace def {
struct Window;
}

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

    // Window classes are registered before the program starts. The main window holds the child
    // screens and is the owner of the game windows.
    void registerWindow(const WindowClass &cls);
    void registerMainWindow(const WindowClass &cls);

    // The window of that class, created on first reference. An unknown name is a fault of the
    // program and ends it with a message naming the window.
    Form &form(const QString &name);
    // The window of that class if it has been created, without creating it.
    Form *existingForm(const QString &name) const;
    // Unloads a window if it exists; never creates it.
    void unload(const QString &name);

    MainFrame &mainFrame();
    Form &mainForm();

    // Shows the start window; a child screen's parent, the main window, loads first.
    void start(const QString &startWindow);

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
    // Outlives the windows, which may speak until they are gone.
    std::unique_ptr<Speaker> speaker_;
    std::map<QString, WindowClass> classes_;
    QString mainName_;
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
