// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "builder.h"
#include "windowdef.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <type_traits>

class Program;
class WindowHost;
enum class Role;

// One window of the program: created once, loaded (onFirstShow) on its first showing, hidden and
// shown again, never destroyed while the program runs. Left and Top are set and Width and Height
// read in twips, on the outer frame.
class Form : public QObject {
    Q_OBJECT
public:
    ~Form() override;

    // Loads the window on first use (onFirstShow runs to its end inside), makes it visible,
    // brings it to the front and activates it. A window that was hidden gives the keyboard
    // focus back to the control that had it when it was hidden, or else to the first control in
    // tab order that can take it.
    void show();
    void hide();
    // Unloading is only ever asked of a window that is not loaded, which does nothing.
    void unload();
    bool isLoaded() const { return loaded_; }
    bool isVisible() const;

    void setEnabled(bool on);
    bool isEnabled() const;

    void setLeft(float twips);
    void setTop(float twips);
    float left() const;
    float top() const;
    float width() const;
    float height() const;

    // The window's client area, on which its controls stand.
    QWidget *client() const { return client_; }
    // The widget that the user sees as the window: a top-level window or a child screen's frame.
    QWidget *outer() const { return outer_; }

    // The scale the window is shown at: 1 as defined, less where it had to be made smaller to
    // fit on its screen.
    double scale() const { return scale_; }

    // The screens changed (size, available area, one added or removed, the main window moved
    // to another), or the main window's client area did: each window keeps itself in view.
    virtual void screenChanged() {}
    virtual void mainAreaChanged() {}

protected:
    Form(WindowHost &program, const QString &name);

    virtual void onFirstShow() {}
    virtual void onActivated() {}
    // Makes the window visible and brings it to the front.
    virtual void makeVisible() = 0;
    virtual void makeHidden();
    // Showing a window makes it the program's active window.
    virtual void activate();
    // The outer frame's top-left corner, in pixels.
    virtual QPoint outerPos() const;
    virtual void moveOuter(QPoint framePos);
    // Gives the keyboard focus to a control of the window that has just been shown: kept, the
    // one that had it when the window was hidden, if it still can take it.
    virtual void takeFocus(QWidget *kept);
    // The control takeFocus gives the focus to: kept if it still can take it, else the first
    // in tab order that can; none if no control can.
    QWidget *focusTarget(QWidget *kept) const;
    // The control that had the keyboard focus when the window was last hidden.
    QWidget *keptFocus() const { return focusKept_; }

    // Builds the controls of a definition on the client area.
    BuiltControls buildControls(const def::Window &window);

    // Where the window is made, each control that its row says can be pressed is connected to
    // the handler a press on it calls (a click, a tap, Space or Enter):
    //   onPress(controls_, "cmdmin", &ChoiceScreen::openMemoryGame);
    // A handler that does not exist or takes the wrong argument does not compile; a name that is
    // no pressable control of the window, a control connected twice or a handler of another
    // window class ends the program with a message naming it.
    template <class W> void onPress(const BuiltControls &built, const char *name, void (W::*handler)())
    {
        W *self = windowAs<W>();
        connectPress(pressableControl(built, name), [self, handler] { (self->*handler)(); });
    }
    // A press hands the handler a number of the control's own (a number button, its word).
    template <class W>
    void onPress(const BuiltControls &built, const char *name, void (W::*handler)(int), int number)
    {
        W *self = windowAs<W>();
        connectPress(pressableControl(built, name), [self, handler, number] { (self->*handler)(number); });
    }
    // Every element of a control array hands the handler its index, those loaded later too
    // (connectElement).
    template <class W>
    void onPressOfEach(const BuiltControls &built, const char *name, void (W::*handler)(int))
    {
        W *self = windowAs<W>();
        connectArray(built, name, [self, handler](int index) { (self->*handler)(index); });
    }
    // An element loaded after the window was made calls its array's handler when pressed, as
    // those made with the window do.
    void connectElement(QWidget *element);
    // The client area's size as defined, in pixels at scale 1.
    QSize definedClientSize() const;
    // Shows the client area and its controls at a scale; nothing happens at the current one.
    void setScale(double scale);
    // The client area takes its size at a new scale.
    virtual void resizeClient(QSize pixels);

    // The owner of the windows.
    WindowHost &program() const { return program_; }
    // Another window of the program, by its part; created on first reference.
    Form &window(Role role) const;
    void setClient(QWidget *client) { client_ = client; }
    // Tells screen readers what just happened on the window, without moving the focus.
    void announce(const QString &message);
    void setOuter(QWidget *outer) { outer_ = outer; }

private:
    friend class Program;
    void activated() { onActivated(); }
    // Once the window is made: every control that its row says can be pressed has a handler.
    void checkPresses() const;

    // The window as the class whose handler is connected; another class's handler ends the program.
    template <class W> W *windowAs()
    {
        static_assert(std::is_base_of_v<Form, W>, "a press handler is a member of a window class");
        auto *self = dynamic_cast<W *>(this);
        if (!self)
            failPress("a press handler of another window class");
        return self;
    }
    [[noreturn]] void failPress(const char *what) const;
    // The control of that name, which its row says can be pressed.
    QWidget *pressableControl(const BuiltControls &built, const char *name) const;
    void connectArray(const BuiltControls &built, const char *name, std::function<void(int)> press);
    void connectPress(QWidget *control, std::function<void()> press);

    WindowHost &program_;
    QPointer<QWidget> client_;
    QPointer<QWidget> outer_;
    QPointer<QWidget> focusKept_;
    const def::Window *definition_ = nullptr;
    // The controls connected to a handler, and the handlers of control arrays by the array's name.
    QSet<const QWidget *> connected_;
    QHash<QString, std::function<void(int)>> arrayPresses_;
    double scale_ = 1.0;
    bool loaded_ = false;
};
