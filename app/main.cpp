#include "application.h"
#include "program.h"
#include "windows.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const bool needsDisplay =
        !platform || !*platform || qstrncmp(platform, "xcb", 3) == 0 || qstrncmp(platform, "wayland", 7) == 0;
    const char *display = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    if (needsDisplay && (!display || !*display) && (!wayland || !*wayland)) {
        std::fprintf(stderr,
                     "sinterklaas needs a desktop (no DISPLAY or WAYLAND_DISPLAY is set); to try it on a "
                     "virtual display, run: xvfb-run -s '-screen 0 1280x1024x24' build/sinterklaas\n");
        return 2;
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
