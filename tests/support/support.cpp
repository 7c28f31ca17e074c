#include "support.h"

#include "application.h"
#include "controls.h"
#include "mainframe.h"
#include "windows.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimerEvent>
#include <QtTest>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>

namespace support {

void setUpApplication()
{
    ::setUpApplication();
}

void setScreenSize(QSize pixels)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    using SetConfiguration = void (*)(const QJsonObject &, QPlatformNativeInterface *);
    auto set =
        native ? reinterpret_cast<SetConfiguration>(native->nativeResourceForIntegration("setConfiguration"))
               : nullptr;
    if (!set)
        qFatal("the screen size can only be set on the offscreen platform (QT_QPA_PLATFORM=offscreen)");
    const QJsonObject screen{{"name", "screen"},
                             {"x", 0},
                             {"y", 0},
                             {"width", pixels.width()},
                             {"height", pixels.height()},
                             {"logicalDpi", 96},
                             {"logicalBaseDpi", 96},
                             {"dpr", 1.0}};
    set(QJsonObject{{"screens", QJsonArray{screen}}}, native);
    // A change of size is reported to the application as an event.
    QWindowSystemInterface::flushWindowSystemEvents();
    if (QGuiApplication::primaryScreen()->size() != pixels)
        qFatal("the offscreen platform did not take the screen size");
}

StartedProgram::StartedProgram(QSize screen)
    : program(std::make_unique<Program>())
{
    setUpApplication();
    setScreenSize(screen);
    app::registerWindows(*program);
    program->setEndHandler([this] { ++ends; });
    program->start(QString::fromLatin1(app::StartWindow));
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
    QMap<int, QWidget *> byIndex;
    for (QWidget *w : window.client()->findChildren<QWidget *>(QString::fromLatin1(name))) {
        const QVariant i = w->property("index");
        if (i.isValid())
            byIndex.insert(i.toInt(), w);
    }
    return byIndex.values();
}

bool click(QWidget *w)
{
    if (!w->isVisible()) {
        qWarning("%s is not visible", qPrintable(w->objectName()));
        return false;
    }
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    return true;
}

ClosingClock::ClosingClock()
{
    qApp->installEventFilter(this);
}

ClosingClock::~ClosingClock()
{
    qApp->removeEventFilter(this);
}

bool ClosingClock::tick(const Form &closingScreen)
{
    auto *timer = closingScreen.findChild<QTimer *>(QStringLiteral("Timer1"));
    if (!timer)
        qFatal("%s has no Timer1", qPrintable(closingScreen.objectName()));
    if (!timer->isActive())
        return false;
    QTimerEvent event(timer->timerId());
    ticking_ = true;
    QCoreApplication::sendEvent(timer, &event);
    ticking_ = false;
    return true;
}

bool ClosingClock::eventFilter(QObject *watched, QEvent *event)
{
    return event->type() == QEvent::Timer && !ticking_ && qobject_cast<QTimer *>(watched) &&
           watched->objectName() == QLatin1String("Timer1");
}

qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    return -1;
}

} // namespace support
