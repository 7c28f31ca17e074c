// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What tests and benchmarks share: a started program, controls found by their definition's
// name as a child finds them on the screen, clicks, scripted and seeded random draws, and a
// closing-screen timer that ticks only when told to.
#include "childscreen.h"
#include "draws.h"
#include "program.h"

#include <QAbstractButton>
#include <QList>
#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>

#include <array>
#include <memory>
#include <utility>

class QAction;
class QMainWindow;
class QMdiArea;
class QWindow;

namespace controls {
class Label;
class PictureButton;
class PictureControl;
class TextBox;
class StatusBar;
class ProgressBar;
} // namespace controls

namespace support {

// The application-wide set-up that main() does.
void setUpApplication();

// Gives the offscreen platform one screen of this size in pixels. Windows shown afterwards are
// placed, centred and maximised on it as on a real screen of that size.
void setScreenSize(QSize pixels);
// Gives the offscreen platform these screens (a second monitor beside the first, say), in
// pixels on the desktop, and makes one of them the primary one. The program hears of the change
// as it would of a real one. A device pixel ratio above 1 is a scaled desktop: 1.5 as large text
// (144 dpi) gives it, 2 as a scale factor of 2.
void setScreens(const QList<QRect> &screens, int primary = 0, double devicePixelRatio = 1.0);

// The mouse as the desktop gives it: a press or a release at a point on the desktop, delivered to
// the window on top there (a game window stands above the main window), at a time in ms.
void pressAt(QPoint global, quint64 at);
void releaseAt(QPoint global, quint64 at);
// A click, or two with gapMs between the first release and the second press, at a time in ms.
void clickAt(QPoint global, quint64 at);
void doubleClickAt(QPoint global, quint64 at, int gapMs);
// A run of clicks, a press every everyMs from the time at.
void clicksAt(QPoint global, quint64 at, int count, int everyMs);

// A touch screen, as an interactive whiteboard gives its fingers: each finger a touch point that
// touches down, moves and lifts, delivered to the window on top where it touches, at a time in
// ms. X numbers the touch points from 1, other platforms from 0: firstId says which.
class TouchScreen {
public:
    explicit TouchScreen(int firstId = 1);
    void touch(int finger, QPoint global, quint64 at);
    // Touches the fingers down together, in one event.
    void touch(const QList<std::pair<int, QPoint>> &fingers, quint64 at);
    void move(int finger, QPoint global, quint64 at);
    // Lifts the fingers together, in one event.
    void lift(const QList<int> &fingers, quint64 at);
    // A finger that touches and lifts 40 ms later on the same spot.
    void tap(int finger, QPoint global, quint64 at);

private:
    void send(QList<std::pair<int, int>> changed, quint64 at);
    struct Point {
        QPoint at;
        QWindow *window = nullptr;
    };
    int firstId_;
    QMap<int, Point> down_;
};

// A program with every window registered, started on a screen of the given size, whose end is
// counted instead of leaving the event loop.
// A window as the tests name it, by its class as app/ registers it: the frame's by its part, a
// game by its button's caption on the choice screen ("woord", "memo"). One nobody registered ends
// the test with a message naming it.
using Window = const WindowClass *;
Window part(Role role);
Window game(const char *caption);
// The games, in the order of their buttons on the choice screen.
QList<Window> games();
// Every registered window but the main window: the frame's screens, then the games in the order
// of their buttons.
QList<Window> screensAndGames();

struct StartedProgram {
    std::unique_ptr<Program> program;
    int ends = 0;

    explicit StartedProgram(QSize screen = QSize(1280, 1024));
    // On several screens, or scaled (see setScreens).
    StartedProgram(const QList<QRect> &screens, int primary, double devicePixelRatio = 1.0);
    ~StartedProgram();
    Program *operator->() const { return program.get(); }

    // A window by the part it plays; created on first reference, as the program does.
    Form &form(Role role) const { return program->form(role); }
    Form &form(Window window) const { return program->form(*window); }
    // The main window as the user sees it.
    QMainWindow *mainWindow() const;
    QMdiArea *mdiArea() const;
    // A menu item of the main window by its definition's name ("aftrek2").
    QAction *action(const char *name) const;
};

// Keeps what the program asked to say, in order, instead of playing it.
struct RecordingSpeaker : Speaker {
    QStringList said;
    void say(const voice::Clip &clip) override { said << clip.name(); }
};

// Gives the program a recording speaker, which it owns; returns it.
inline RecordingSpeaker &listenTo(StartedProgram &p)
{
    auto speaker = std::make_unique<RecordingSpeaker>();
    RecordingSpeaker &recording = *speaker;
    p->setSpeaker(std::move(speaker));
    return recording;
}

// A control of a window by its definition's name and, for an element of a control array, its
// index. A control that is not there ends the test with a message naming it.
QWidget *control(const Form &window, const char *name, int index = -1);
template <class T> T *control(const Form &window, const char *name, int index = -1)
{
    auto *w = qobject_cast<T *>(control(window, name, index));
    if (!w)
        qFatal("%s in %s is no %s", name, qPrintable(window.objectName()), T::staticMetaObject.className());
    return w;
}
controls::PictureButton *button(const Form &window, const char *name, int index = -1);
controls::PictureControl *picture(const Form &window, const char *name, int index = -1);
controls::Label *label(const Form &window, const char *name);
controls::TextBox *textBox(const Form &window, const char *name);
// The elements of a control array that exist now, by index.
QList<QWidget *> elements(const Form &window, const char *name);

// A click in the middle of a control, as a mouse gives it; false, with a warning, when the
// child could not see the control.
bool click(QWidget *w);

// A control as the tests write it: its definition's name, an element of a control array with its
// index ("imgHidden(5)"); an object without a name by its class, and none as "nothing".
QString nameOf(const QObject *o);

// Where the top left corner of a box lands when the program centres it on an area, both in
// pixels: the program centres in twips and rounds each edge to a whole pixel.
QPoint centredCorner(QSize areaPixels, QSize boxPixels);
// A child screen's border on both sides together, in pixels: its outer size is its client
// area's and this.
inline const QSize ChildScreenBorders(2 * ChildScreen::BorderPixels, 2 * ChildScreen::BorderPixels);

// What the window last told screen readers without moving the focus; empty if nothing yet.
QString announced(const Form &window);

// Every message any window tells screen readers while it exists, in order.
class Announcements : public QObject {
public:
    Announcements();
    ~Announcements() override;
    QStringList heard;
    // What was heard since the last call.
    QStringList take() { return std::exchange(heard, {}); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Holds back the ticks of every timer of a name while it exists: the timer runs as in the
// program, but a tick happens only when the test asks for one.
class HeldTimer : public QObject {
public:
    explicit HeldTimer(const char *timerName);
    ~HeldTimer() override;
    // One tick of the window's timer of that name, delivered as the clock delivers it. False,
    // and nothing happens, when the timer is not running.
    bool tick(const Form &window);
    bool isRunning(const Form &window) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTimer *timerOf(const Form &window) const;
    QString name_;
    bool ticking_ = false;
};

// The closing screen's timer (Timer1), ticking on request.
class ClosingClock : public HeldTimer {
public:
    ClosingClock()
        : HeldTimer("Timer1")
    {}
};

// The time a miss stays face up in the memory game, over on request.
class MissClock : public HeldTimer {
public:
    MissClock()
        : HeldTimer("missShown")
    {}
};

// A size from /proc/self/status, such as "VmRSS:", in KiB; -1 when it cannot be read.
qint64 statusKb(const char *field);

} // namespace support

Q_DECLARE_METATYPE(support::Window)
