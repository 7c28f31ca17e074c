// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "builder.h"
#include "controls.h"
#include "fonts.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QProxyStyle>
#include <QSocketNotifier>
#include <QStyleFactory>
#include <QStyleOption>

#include <csignal>
#include <initializer_list>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Fusion, but the standard icons that the main window's menu bar and every child screen's frame
// ask for as they are made are read as what they are: PNG files in Qt's resources. Fusion reads
// them without naming a format, and to find one Qt loads every image plugin on the system
// (JPEG, GIF, ...), which cost the start-up milliseconds and a quarter of a MiB. The icons are
// the same images, so they look the same; any other icon is Fusion's own.
class Style : public QProxyStyle {
public:
    explicit Style(QStyle *fusion)
        : QProxyStyle(fusion)
    {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        const bool leftToRight =
            (option ? option->direction : QGuiApplication::layoutDirection()) == Qt::LeftToRight;
        QIcon own;
        switch (icon) {
        case SP_ToolBarHorizontalExtensionButton:
            if (leftToRight)
                own = withPngs({}, {"styles/commonstyle/images/toolbar-ext-h-8.png",
                                    "styles/commonstyle/images/toolbar-ext-h-16.png",
                                    "styles/commonstyle/images/toolbar-ext-h-32.png"});
            break;
        case SP_TitleBarMaxButton:
            own = withPngs({}, {"styles/commonstyle/images/titlebar-max-16.png",
                                "styles/commonstyle/images/titlebar-max-32.png",
                                "styles/commonstyle/images/titlebar-max-48.png"});
            break;
        case SP_TitleBarMenuButton:
            own = withPngs(QIcon(baseStyle()->standardPixmap(icon, option, widget)),
                           {"qmessagebox/images/qtlogo-64.png"});
            break;
        default:
            break;
        }
        return own.isNull() ? QProxyStyle::standardIcon(icon, option, widget) : own;
    }

private:
    // The icon with these images added, or none if one of them cannot be read (a later Qt may
    // have moved them): then Fusion's own is used.
    static QIcon withPngs(QIcon icon, std::initializer_list<const char *> files)
    {
        for (const char *file : files) {
            QImageReader reader(QStringLiteral(":/qt-project.org/") + QLatin1String(file), "png");
            reader.setAutoDetectImageFormat(false);
            const QImage image = reader.read();
            if (image.isNull())
                return {};
            icon.addPixmap(QPixmap::fromImage(image));
        }
        return icon;
    }
};

} // namespace

void setUpApplication()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QApplication::setStyle(new Style(QStyleFactory::create(QStringLiteral("Fusion"))));
    installFonts();
    controls::installAccessibility();
    controls::installFocusMarks();
    // The menu and anything else that states no font use the bundled stand-in as well.
    QApplication::setFont(fontFor(def::Font{"MS Sans Serif", 8.25, false}));
}

namespace {
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    // Only what is safe in a signal handler: the event loop does the rest.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}
} // namespace

void reportBrokenConnections()
{
    // The X library writes with writev, which cannot ask for no signal as send can.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

void endOnTerminationSignals(std::function<void()> end)
{
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, end = std::move(end)] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(signalPipe[0], &byte, 1);
        notifier->setEnabled(false);
        end();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        sigaction(s, &action, nullptr);
}

void passOn(const HeldMessages &messages)
{
    for (const auto &[type, message] : messages) {
        if (type == QtDebugMsg)
            qDebug("%s", qPrintable(message));
        else if (type == QtInfoMsg)
            qInfo("%s", qPrintable(message));
        else
            qWarning("%s", qPrintable(message));
    }
}
