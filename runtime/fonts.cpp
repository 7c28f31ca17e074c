#include "fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>

namespace {

bool addFont(const char *file)
{
    // The fonts are stored uncompressed, so the font engine can use the program's own copy
    // instead of reading each into memory again.
    const QResource font(QString::fromLatin1(file));
    const QByteArray data =
        font.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char *>(font.data()), font.size())
            : font.uncompressedData();
    return !data.isEmpty() && QFontDatabase::addApplicationFontFromData(data) >= 0;
}

} // namespace

bool installFonts()
{
    const bool ok =
        addFont(":/fonts/LiberationSans-Regular.ttf") && addFont(":/fonts/LiberationSans-Bold.ttf");
    // Liberation Sans keeps Arial's widths and is the closest free match for MS Sans Serif;
    // TeX Gyre Adventor stands in for Century Gothic.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Century Gothic"), QStringLiteral("TeX Gyre Adventor"));
    return ok;
}

bool ensureFontFor(const QString &family)
{
    // Only the games use Century Gothic: its stand-in is registered when first asked for, which
    // keeps it out of the start-up.
    static bool adventor = false;
    if (adventor || family != QLatin1String("Century Gothic"))
        return true;
    adventor = true;
    return addFont(":/fonts/texgyreadventor-regular.otf") && addFont(":/fonts/texgyreadventor-bold.otf");
}
