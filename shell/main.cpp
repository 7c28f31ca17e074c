/*
 * Starts the desktop program: it checks that the environment names a display, gives Qt the
 * program's identity, style, fonts and accessibility support, and then hands control to Program
 * and the event loop. The setup comes before the first window is built, so the windows find the
 * fonts and style in place.
 */
#include "builder.h"
#include "controls.h"
#include "firstpaint.h"
#include "fonts.h"
#include "program.h"

#include <QApplication>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const bool needsDisplay =
        !platform || !*platform || qstrncmp(platform, "xcb", 3) == 0 || qstrncmp(platform, "wayland", 7) == 0;
    const char *display = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    // Checked before QApplication is built, because Qt aborts the process when its platform plugin
    // finds no display. A platform such as offscreen skips the check.
    if (needsDisplay && (!display || !*display) && (!wayland || !*wayland)) {
        std::fprintf(stderr,
                     "sinterklaas needs a desktop (no DISPLAY or WAYLAND_DISPLAY is set); to try it on a "
                     "virtual display, run: xvfb-run -s '-screen 0 1280x1024x24' build/sinterklaas\n");
        return 2;
    }

    QApplication app(argc, argv);
    bench::FirstPaint::installIfAsked(app);
    QApplication::setApplicationName(QStringLiteral("sinterklaas"));
    QApplication::setOrganizationName(QStringLiteral("Kriebelpoot"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QGuiApplication::setDesktopFileName(QStringLiteral("nl.kriebelpoot.sinterklaas"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installFonts();
    controls::installAccessibility();
    // The menu and anything else that states no font use the bundled stand-in as well.
    QApplication::setFont(fontFor(def::Font{"MS Sans Serif", 8.25, false}));
    app.setQuitOnLastWindowClosed(false);

    // Declared after app, so it and its windows are destroyed before QApplication.
    Program program;
    program.start();
    return app.exec();
}
