#include "application.h"
#include "program.h"
#include "windows.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

bool isSet(const char *variable)
{
    const char *value = std::getenv(variable);
    return value && *value;
}

} // namespace

int main(int argc, char **argv)
{
    // The game windows must be placed by the program, centred above the main window, and kept
    // from being minimised, which Wayland lets no client do. So the X11 platform is chosen
    // wherever there is an X display, on a Wayland desktop through Xwayland; a user's own
    // QT_QPA_PLATFORM still wins.
    if (!isSet("QT_QPA_PLATFORM")) {
        if (!isSet("DISPLAY")) {
            std::fprintf(stderr,
                         "sinterklaas needs an X display (DISPLAY is not set; a Wayland desktop offers one "
                         "through Xwayland); to try it on a virtual display, run: "
                         "xvfb-run -s '-screen 0 1280x1024x24' sinterklaas\n");
            return 2;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sinterklaas"));
    QApplication::setOrganizationName(QStringLiteral("Kriebelpoot"));
    QApplication::setApplicationVersion(QStringLiteral(SINT_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(SINT_APP_ID));
    setUpApplication();
    app.setQuitOnLastWindowClosed(false);

    Program program;
    app::registerWindows(program);
    program.start(QString::fromLatin1(app::StartWindow));
    return app.exec();
}
