#include "fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

bool installFonts()
{
    bool ok = true;
    for (const char *file : {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf",
                             ":/fonts/texgyreadventor-regular.otf", ":/fonts/texgyreadventor-bold.otf"}) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0)
            ok = false;
    }
    // Liberation Sans keeps Arial's widths and is the closest free match for MS Sans Serif;
    // TeX Gyre Adventor stands in for Century Gothic.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Century Gothic"), QStringLiteral("TeX Gyre Adventor"));
    return ok;
}
