// SPDX-License-Identifier: GPL-3.0-or-later
#include "support.h"

#include "application.h"
#include "controls.h"
#include "mainframe.h"
#include "units.h"
#include "windows.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMainWindow>
#include <QMdiArea>
#include <QScreen>
#include <QTimerEvent>
#include <QWindow>
#include <QtTest>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>

namespace support {

// Drives the whole program under test on the offscreen platform and looks inside it. Screens are
// configured first, then StartedProgram registers the windows and starts the program on them.
// Mouse and touch input enters through the window system interface at desktop points, with times
// supplied by the caller instead of waited for. Lookups by class, name and index reach windows and
// controls, and one that finds nothing mostly aborts the run through qFatal, so callers need no
// null checks. Two event filters on the application object listen in on announcements and hold
// back timers.
void setUpApplication()
{
    ::setUpApplication();
}

void setScreenSize(QSize pixels)
{
    setScreens({QRect(QPoint(0, 0), pixels)});
}

// Replaces the complete screen configuration. primary must be a valid index into screens, and the
// rectangles should differ, because the primary screen is recognised by its geometry alone.
void setScreens(const QList<QRect> &screens, int primary, double devicePixelRatio)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    using SetConfiguration = void (*)(const QJsonObject &, QPlatformNativeInterface *);
    // The platform hands out its configuration function as an untyped pointer looked up by name.
    // Another platform plugin gives null here, which ends the run below instead of calling through
    // it.
    auto set =
        native ? reinterpret_cast<SetConfiguration>(native->nativeResourceForIntegration("setConfiguration"))
               : nullptr;
    if (!set)
        qFatal("the screens can only be set on the offscreen platform (QT_QPA_PLATFORM=offscreen)");
    QJsonArray list;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        // Screens are told apart by name: the first is always the same one.
        const QRect &r = screens[i];
        list.append(
            QJsonObject{{"name", i == 0 ? QStringLiteral("screen") : QStringLiteral("screen%1").arg(i + 1)},
                        {"x", r.x()},
                        {"y", r.y()},
                        {"width", r.width()},
                        {"height", r.height()},
                        {"logicalDpi", 96},
                        {"logicalBaseDpi", 96},
                        {"dpr", devicePixelRatio}});
    }
    set(QJsonObject{{"screens", list}}, native);
    // Changes are reported to the application as events.
    QWindowSystemInterface::flushWindowSystemEvents();
    // This is the test's own copy of the list, so a change of primary screen inside the loop
    // cannot disturb the iteration. The count is checked first, since the geometry comparison
    // means nothing if a screen was not taken.
    const QList<QScreen *> all = QGuiApplication::screens();
    if (all.size() != screens.size())
        qFatal("the offscreen platform did not take the screens");
    for (QScreen *screen : all) {
        if (screen->geometry() == screens[primary] && screen != QGuiApplication::primaryScreen())
            QWindowSystemInterface::handlePrimaryScreenChanged(screen->handle());
    }
    QWindowSystemInterface::flushWindowSystemEvents();
    if (QGuiApplication::primaryScreen()->geometry() != screens[primary])
        qFatal("the offscreen platform did not take the primary screen");
}

namespace {

// The window a press at global lands on: a game window above the main window.
QWindow *windowAt(QPoint global)
{
    // The first visible window containing the point is kept, and a later one replaces it only
    // while the one kept is a QMainWindow. So the main window wins only when no other window
    // covers the point, whatever order the list has.
    QWidget *found = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->geometry().contains(global) &&
            (!found || qobject_cast<QMainWindow *>(found)))
            found = w;
    }
    if (!found)
        qFatal("no window at %d,%d", global.x(), global.y());
    return found->windowHandle();
}

// The window is looked up anew for each event, so a release goes to whatever lies at the point by
// then, even if the press opened or closed a window there.
void mouseAt(QPoint global, quint64 at, QEvent::Type type)
{
    QWindow *window = windowAt(global);
    // These are the buttons down after the event: the left one after a press, none after a
    // release. The button that caused the event is passed separately and is the left one both
    // times.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, ulong(at), QPointF(window->mapFromGlobal(global)), QPointF(global), held, Qt::LeftButton,
        type);
    // Delivery is synchronous, but work that the handlers post to the event loop is still waiting.
    // Running it here lets the caller see its effects on return.
    QCoreApplication::processEvents();
}

} // namespace

void pressAt(QPoint global, quint64 at)
{
    mouseAt(global, at, QEvent::MouseButtonPress);
}

void releaseAt(QPoint global, quint64 at)
{
    mouseAt(global, at, QEvent::MouseButtonRelease);
}

void clickAt(QPoint global, quint64 at)
{
    pressAt(global, at);
    releaseAt(global, at + 40);
}

// The gap counts from the first release. With at 1000 and gapMs 100 the presses come at 1000 and
// 1140, the releases at 1040 and 1180.
void doubleClickAt(QPoint global, quint64 at, int gapMs)
{
    clickAt(global, at);
    clickAt(global, at + 40 + quint64(gapMs));
}

void clicksAt(QPoint global, quint64 at, int count, int everyMs)
{
    // The button is held for at most half the interval, so each release comes before the next
    // press. An interval of 200 ms gives 40 ms held, one of 30 ms gives 15.
    const quint64 held = quint64(std::min(40, everyMs / 2));
    for (int i = 0; i < count; ++i) {
        const quint64 press = at + quint64(i) * quint64(everyMs);
        pressAt(global, press);
        releaseAt(global, press + held);
    }
}

namespace {

QPointingDevice *touchDevice()
{
    // Created on first use and then shared by every TouchScreen, so their events come from one and
    // the same device.
    static QPointingDevice *device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

} // namespace

TouchScreen::TouchScreen(int firstId)
    : firstId_(firstId)
{}

void TouchScreen::touch(int finger, QPoint global, quint64 at)
{
    // The window is fixed at touch-down and kept until the finger lifts, so later moves go to it
    // even when the finger leaves its area. The entry must exist before send, which reads window
    // and position from it.
    down_.insert(finger, {global, windowAt(global)});
    send({{finger, int(QEventPoint::State::Pressed)}}, at);
}

// The list must not be empty, and the fingers should land on the same window: send addresses one
// window per call and includes only the fingers on it.
void TouchScreen::touch(const QList<std::pair<int, QPoint>> &fingers, quint64 at)
{
    QList<std::pair<int, int>> changed;
    for (const auto &[finger, global] : fingers) {
        down_.insert(finger, {global, windowAt(global)});
        changed.append({finger, int(QEventPoint::State::Pressed)});
    }
    send(changed, at);
}

void TouchScreen::move(int finger, QPoint global, quint64 at)
{
    // The finger must already be down. For an unknown one, the subscript would add an entry
    // without a window.
    down_[finger].at = global;
    send({{finger, int(QEventPoint::State::Updated)}}, at);
}

void TouchScreen::lift(const QList<int> &fingers, quint64 at)
{
    QList<std::pair<int, int>> changed;
    for (int f : fingers)
        changed.append({f, int(QEventPoint::State::Released)});
    send(changed, at);
    // Fingers are forgotten only after sending, because the release event still needs their window
    // and last position.
    for (int f : fingers)
        down_.remove(f);
}

void TouchScreen::tap(int finger, QPoint global, quint64 at)
{
    touch(finger, global, at);
    lift({finger}, at + 40);
}

// One touch event to the window of the first changed finger, with every finger down on it: the
// changed ones in their new state, the others stationary.
void TouchScreen::send(QList<std::pair<int, int>> changed, quint64 at)
{
    QWindow *window = down_.value(changed.first().first).window;
    QList<QWindowSystemInterface::TouchPoint> points;
    for (auto it = down_.cbegin(); it != down_.cend(); ++it) {
        if (it->window != window)
            continue;
        QWindowSystemInterface::TouchPoint point;
        // Finger numbers are the test's own and are shifted to the platform's range: with firstId
        // 1, finger 0 becomes touch point 1. The id stays the same from touch to lift, which ties
        // the events of one finger together.
        point.id = firstId_ + it.key();
        point.state = QEventPoint::State::Stationary;
        for (const auto &[finger, state] : changed)
            if (finger == it.key())
                point.state = QEventPoint::State(state);
        // The contact is a square of 8 pixels centred on the point: a finger at (100, 50) covers
        // the area from (96, 46).
        point.area = QRectF(QPointF(it->at) - QPointF(4, 4), QSizeF(8, 8));
        point.pressure = point.state == QEventPoint::State::Released ? 0 : 1;
        points.append(point);
    }
    QWindowSystemInterface::handleTouchEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, ulong(at), touchDevice(), points);
    // The taps it makes reach the windows as clicks a moment later.
    QCoreApplication::processEvents();
}

Window part(Role role)
{
    for (const app::Registration &w : app::windows()) {
        if (w.role == role)
            return w.cls;
    }
    qFatal("no window class plays part %d", int(role));
}

// The caption is compared by content and must match in full, including case.
Window game(const char *caption)
{
    for (const shell::Game &g : app::games()) {
        if (qstrcmp(g.caption, caption) == 0)
            return g.window;
    }
    qFatal("no game has the button %s", caption);
}

QList<Window> screensAndGames()
{
    QList<Window> all;
    for (const app::Registration &w : app::windows()) {
        if (w.role != Role::MainWindow)
            all << w.cls;
    }
    return all + games();
}

QList<Window> games()
{
    QList<Window> all;
    for (const shell::Game &g : app::games())
        all << g.window;
    return all;
}

StartedProgram::StartedProgram(QSize screen)
    : StartedProgram({QRect(QPoint(0, 0), screen)}, 0)
{}

// The order matters. The screens are set before the start so that the first windows are placed on
// them, and the end handler is in place by then so that an end during the start is counted too.
// The handler captures this, which stays valid because the struct can be neither copied nor moved.
StartedProgram::StartedProgram(const QList<QRect> &screens, int primary, double devicePixelRatio)
    : program(std::make_unique<Program>())
{
    setUpApplication();
    setScreens(screens, primary, devicePixelRatio);
    app::registerWindows(*program);
    program->setEndHandler([this] { ++ends; });
    program->start(app::StartWindow);
}

StartedProgram::~StartedProgram() = default;

QMainWindow *StartedProgram::mainWindow() const
{
    auto *w = qobject_cast<QMainWindow *>(program->mainForm().outer());
    if (!w)
        qFatal("the main window is no QMainWindow");
    return w;
}

QMdiArea *StartedProgram::mdiArea() const
{
    return program->mainFrame().mdiArea();
}

QAction *StartedProgram::action(const char *name) const
{
    auto *a = mainWindow()->findChild<QAction *>(QString::fromLatin1(name));
    if (!a)
        qFatal("the main window has no menu item %s", name);
    return a;
}

QWidget *control(const Form &window, const char *name, int index)
{
    QWidget *found = nullptr;
    for (QWidget *w : window.client()->findChildren<QWidget *>(QString::fromLatin1(name))) {
        const QVariant i = w->property("index");
        // An element of a control array carries an "index" property and a single control has none.
        // With the default index of -1 only a control without the property matches, so an array
        // element is never picked by name alone. Index 0 is an ordinary element.
        if (index >= 0 ? (i.isValid() && i.toInt() == index) : !i.isValid()) {
            if (found)
                qFatal("%s(%d) stands twice in %s", name, index, qPrintable(window.objectName()));
            found = w;
        }
    }
    if (!found)
        qFatal("%s has no control %s%s", qPrintable(window.objectName()), name,
               index >= 0 ? qPrintable(QStringLiteral("(%1)").arg(index)) : "");
    return found;
}

controls::PictureButton *button(const Form &window, const char *name, int index)
{
    return control<controls::PictureButton>(window, name, index);
}

controls::PictureControl *picture(const Form &window, const char *name, int index)
{
    return control<controls::PictureControl>(window, name, index);
}

controls::Label *label(const Form &window, const char *name)
{
    return control<controls::Label>(window, name);
}

controls::TextBox *textBox(const Form &window, const char *name)
{
    return control<controls::TextBox>(window, name);
}

QList<QWidget *> elements(const Form &window, const char *name)
{
    // The map sorts the widgets by index, whatever order the search finds them in. Gaps in the
    // numbering are skipped, and without any elements the list is empty.
    QMap<int, QWidget *> byIndex;
    for (QWidget *w : window.client()->findChildren<QWidget *>(QString::fromLatin1(name))) {
        const QVariant i = w->property("index");
        if (i.isValid())
            byIndex.insert(i.toInt(), w);
    }
    return byIndex.values();
}

QString announced(const Form &window)
{
    // Only direct children of the client area are searched. A window without an announcer gives
    // the same empty string as one that has said nothing.
    const auto *a = window.client()->findChild<controls::Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    return a ? a->message() : QString();
}

Announcements::Announcements()
{
    // A filter on the application object sees the events of all objects in its thread, so one
    // instance covers every window. The application must exist before this object and outlive it.
    qApp->installEventFilter(this);
}

Announcements::~Announcements()
{
    qApp->removeEventFilter(this);
}

bool Announcements::eventFilter(QObject *watched, QEvent *event)
{
    // An announcer says its message as its notification appears.
    if (event->type() == QEvent::Show)
        if (auto *announcer = qobject_cast<controls::Announcer *>(watched->parent());
            announcer && watched == announcer->notification())
            heard << announcer->message();
    // The event is only observed; returning true would keep the notification from being shown.
    return false;
}

bool click(QWidget *w)
{
    // A widget also counts as invisible when a parent is hidden. Nothing is sent in that case, so
    // the return value should be checked.
    if (!w->isVisible()) {
        qWarning("%s is not visible", qPrintable(w->objectName()));
        return false;
    }
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    return true;
}

QString nameOf(const QObject *o)
{
    if (!o)
        return QStringLiteral("nothing");
    QString name =
        o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
    const QVariant index = o->property("index");
    if (index.isValid())
        name += QStringLiteral("(%1)").arg(index.toInt());
    return name;
}

QPoint centredCorner(QSize areaPixels, QSize boxPixels)
{
    // Being a float, this makes the products below float as well. The program's own unit functions
    // do the centring, so the result is rounded the way they round it.
    const float twips = units::TwipsPerPixel;
    return {
        units::twipsToPixels(units::centredEdge(areaPixels.width() * twips, boxPixels.width() * twips)),
        units::twipsToPixels(units::centredEdge(areaPixels.height() * twips, boxPixels.height() * twips))};
}

HeldTimer::HeldTimer(const char *timerName)
    : name_(QString::fromLatin1(timerName))
{
    qApp->installEventFilter(this);
}

HeldTimer::~HeldTimer()
{
    qApp->removeEventFilter(this);
}

QTimer *HeldTimer::timerOf(const Form &window) const
{
    auto *timer = window.findChild<QTimer *>(name_);
    if (!timer)
        qFatal("%s has no timer %s", qPrintable(window.objectName()), qPrintable(name_));
    return timer;
}

bool HeldTimer::isRunning(const Form &window) const
{
    return timerOf(window)->isActive();
}

bool HeldTimer::tick(const Form &window)
{
    QTimer *timer = timerOf(window);
    if (!timer->isActive())
        return false;
    // The forged event carries the timer's real id, because QTimer ignores events with another id.
    // A single-shot timer stops itself on this tick, so a second call returns false.
    QTimerEvent event(timer->timerId());
    // The event passes through this object's own filter on its way to the timer. The flag lets it
    // through; without it the filter would swallow the tick.
    ticking_ = true;
    QCoreApplication::sendEvent(timer, &event);
    ticking_ = false;
    return true;
}

bool HeldTimer::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true drops the tick while the timer stays active. The match is by name only, so
    // timers of this name are held in all windows at once.
    return event->type() == QEvent::Timer && !ticking_ && qobject_cast<QTimer *>(watched) &&
           watched->objectName() == name_;
}

qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A line "VmRSS:", a tab and "1234 kB" loses the field name, is trimmed to "1234 kB" and gives
    // 1234. The field must include its colon, otherwise the colon stays in front of the number and
    // the conversion yields 0.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    return -1;
}

} // namespace support
