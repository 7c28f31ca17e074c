#include "application.h"

#include "builder.h"
#include "controls.h"
#include "fonts.h"

#include <QApplication>
#include <QStyleFactory>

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
