/*
 * Prepares a process for showing the program's windows and lets termination signals end it through
 * the event loop. The signal handler only writes a byte into a socket pair; a notifier on the
 * other end reads it and calls the function that was handed in. The notifier belongs to qApp, so
 * the application object must exist first. Messages held back earlier can be passed on to Qt's log
 * in their order.
 */
#include "application.h"

#include "builder.h"
#include "controls.h"
#include "fonts.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QStyleFactory>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

void setUpApplication()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installFonts();
    controls::installAccessibility();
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

void endOnTerminationSignals(std::function<void()> end)
{
    // Made before the handlers are installed, so they have somewhere to write. If it fails, the
    // signals keep the effect they had.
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
