// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"
#include "fonts.h"
#include "modulespeaker.h"
#include "options.h"
#include "program.h"
#include "recorder.h"
#include "windows.h"
#include "words.h"

#include <QApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

bool isSet(const char *variable)
{
    const char *value = std::getenv(variable);
    return value && *value;
}

// While the application connects to the display, Qt's messages are held back: a display that
// cannot be opened ends the program with one clear line and exit code 2, as a missing one does,
// instead of Qt's abort.
HeldMessages heldMessages;
void holdMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtFatalMsg) {
        heldMessages.emplace_back(type, message);
        return;
    }
    const char *display = std::getenv("DISPLAY");
    const QString reason = heldMessages.empty() ? message : heldMessages.front().second;
    std::fprintf(stderr, "sinterklaas cannot open its display (platform %s, DISPLAY=%s): %s\n",
                 qgetenv("QT_QPA_PLATFORM").constData(), display ? display : "",
                 qPrintable(reason.simplified()));
    std::_Exit(2);
}

// Where the sound module may lie: in the program's library folder when installed, beside the
// program in the build tree.
QStringList soundModulePaths()
{
    const QString dir = QCoreApplication::applicationDirPath();
    return {dir + QStringLiteral("/" SINT_SOUND_MODULE_DIR "/sinterklaas-sound.so"),
            dir + QStringLiteral("/sinterklaas-sound.so")};
}

// The game windows must be placed by the program, centred above the main window, and kept from
// being minimised, which Wayland lets no client do. So the X11 platform is chosen wherever there
// is an X display, on a Wayland desktop through Xwayland; a user's own QT_QPA_PLATFORM still
// wins. False, with one line, where there is no display to choose.
bool choosePlatform()
{
    if (isSet("QT_QPA_PLATFORM"))
        return true;
    if (!isSet("DISPLAY")) {
        std::fprintf(stderr,
                     "sinterklaas needs an X display (DISPLAY is not set; a Wayland desktop offers one "
                     "through Xwayland); to try it on a virtual display, run: "
                     "xvfb-run -s '-screen 0 1280x1024x24' sinterklaas\n");
        return false;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

// The program's name, maker, version and desktop entry, and the set-up every window stands on.
void describeApplication(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("sinterklaas"));
    QApplication::setOrganizationName(QStringLiteral("Kriebelpoot"));
    QApplication::setApplicationVersion(QStringLiteral(SINT_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(SINT_APP_ID));
    setUpApplication();
    app.setQuitOnLastWindowClosed(false);
}

Program::Fill fillAreas(app::Options::Size size)
{
    switch (size) {
    case app::Options::Size::Large:
        return Program::Fill::Always;
    case app::Options::Size::Defined:
        return Program::Fill::Never;
    case app::Options::Size::ByScreen:
        break;
    }
    return Program::Fill::OnBoard;
}

// Starts the windows and, unless silent, the voice; runs until the program ends.
int run(QApplication &app, const app::Options &options)
{
    Program program;
    program.setFillAreas(fillAreas(options.size));
    endOnTerminationSignals([&program] { program.end(); });
    app::registerWindows(program);
    program.start(app::StartWindow);
    ModuleSpeaker *voice = nullptr;
    if (!options.silent) {
        auto speaker = std::make_unique<ModuleSpeaker>(soundModulePaths(), wordgame::allClips());
        voice = speaker.get();
        program.setSpeaker(std::move(speaker));
    }
    finishFontPreload();
    const int code = app.exec();
    // A sound server that does not answer holds the voice's thread, and with it the sound
    // system's clean-up at the process's end; the program has ended, so the process does not wait.
    if (voice && !voice->stop()) {
        std::fprintf(stderr, "sinterklaas: the sound system does not answer; ending without it\n");
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    const app::Options options = app::readOptions(argc, argv);
    switch (options.action) {
    case app::Options::Action::Help:
        std::fputs(app::Help, stdout);
        return 0;
    case app::Options::Action::Version:
        std::printf("sinterklaas %s\n", SINT_VERSION);
        return 0;
    case app::Options::Action::Refuse:
        // As command-line tools do: one line naming it, the usage, and exit code 2.
        std::fprintf(stderr, "sinterklaas: onbekende optie / unknown option: %s\n\n%s",
                     options.refused.c_str(), app::Help);
        return 2;
    case app::Options::Action::Run:
        break;
    }
    if (!choosePlatform())
        return 2;

    reportBrokenConnections();
    preloadFonts();
    const QtMessageHandler previous = qInstallMessageHandler(holdMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    passOn(std::exchange(heldMessages, {}));
    describeApplication(app);
    if (options.record)
        return app::runRecorder(app, soundModulePaths());
    return run(app, options);
}
