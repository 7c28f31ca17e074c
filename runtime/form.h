#pragma once

#include "builder.h"
#include "windowdef.h"

#include <QMargins>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

class Program;
namespace desktop {
class WindowWatch;
}

// One window of the program: created once, loaded (Form_Load) on its first showing, hidden and
// shown again, never destroyed while the program runs. Left and Top are set and Width and Height
// read in twips, on the outer frame.
class Form : public QObject {
    Q_OBJECT
public:
    ~Form() override;

    // Loads the window on first use (Form_Load runs to its end inside), makes it visible,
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
    // When the window was last shown from hidden, counted in the program's showings.
    quint64 shownAt() const { return shownAt_; }

    // The screens changed (size, available area, one added or removed, the main window moved
    // to another), or the main window's client area did: each window keeps itself in view.
    virtual void screenChanged() {}
    virtual void mainAreaChanged() {}

protected:
    Form(Program &program, const QString &name);

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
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

    // Builds the controls of a definition on the client area.
    BuiltControls buildControls(const def::Window &window);
    // The client area's size as defined, in pixels at scale 1.
    QSize definedClientSize() const;
    // Shows the client area and its controls at a scale; nothing happens at the current one.
    void setScale(double scale);
    // The client area takes its size at a new scale.
    virtual void resizeClient(QSize pixels);

    Program &program() const { return program_; }
    // Another window of the program, by its name; created on first reference.
    Form &window(const char *name) const;
    void setClient(QWidget *client) { client_ = client; }
    void setOuter(QWidget *outer) { outer_ = outer; }

private:
    friend class Program;
    void activated() { Form_Activate(); }

    Program &program_;
    QPointer<QWidget> client_;
    QPointer<QWidget> outer_;
    QPointer<QWidget> focusKept_;
    const def::Window *definition_ = nullptr;
    double scale_ = 1.0;
    quint64 shownAt_ = 0;
    bool loaded_ = false;
};

// A screen drawn inside the main window's client area: no title bar, a thin fixed dialog
// border, not movable or sizable by the user.
class ChildScreen : public Form {
    Q_OBJECT
public:
    static constexpr int BorderPixels = 3;

    // A shown screen is centred again at once, a hidden one when it is shown again.
    void screenChanged() override;
    void mainAreaChanged() override;

protected:
    ChildScreen(Program &program, const def::Window &window);
    void makeVisible() override;
    void resizeClient(QSize pixels) override;

    // Centres the screen on the screen's size (on its outer size), its edges counted from the
    // main window's client area. Where the client area is known, the screen is shown at the
    // largest scale up to 1 at which it fits in it, and kept within it.
    void centreOnScreen();

    BuiltControls controls_;

private:
    QPointer<QMdiSubWindow> subWindow_;
    bool placeAnew_ = false;
};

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
    GameWindow(Program &program, const def::Window &window, Border border = Border::Fixed);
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

    BuiltControls controls_;

private:
    QMargins foretoldFrame() const;
    QMargins currentFrame() const;
    void placeCentred(const QMargins &frame);
    // Whether the window, its client area at topLeft with this frame, lies wholly on the
    // available area at the scale that fits there.
    bool staysInView(QPoint topLeft, const QMargins &frame) const;
    // Moved by the window manager while it deals with new screens: centred again.
    void movedAfterScreensChanged();
    // Places the window again once the real frame is known, if it is not the foretold one.
    void frameChanged(bool reported);
    void lostFromOutside();
    // A click beside the game activates the disabled main window; the game takes it back.
    void mainWindowActivated();

    // Where the client area was put and the frame it was centred with.
    QPoint placedAt_;
    QMargins placedWith_;
    bool awaitingFrame_ = false;
    // While hidden: where the client area will stand when shown again, and the frame it had.
    std::optional<QPoint> keptAt_;
    QMargins keptFrame_;
    // The screens changed while the window was hidden.
    bool placeAnew_ = false;
    // Moved from where it was put, by the user (or the window manager at the user's request).
    bool movedByUser_ = false;
    const bool sizable_;
    desktop::WindowWatch *watch_ = nullptr;
};
