#include "fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>

bool installFonts()
{
    bool ok = true;
    for (const char *file : {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf",
                             ":/fonts/texgyreadventor-regular.otf", ":/fonts/texgyreadventor-bold.otf"}) {
        // The fonts are stored uncompressed, so the font engine can use the program's own copy
        // instead of reading each into memory again.
        const QResource font(QString::fromLatin1(file));
        const QByteArray data =
            font.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char *>(font.data()), font.size())
                : font.uncompressedData();
        if (data.isEmpty() || QFontDatabase::addApplicationFontFromData(data) < 0)
            ok = false;
    }
    // Liberation Sans keeps Arial's widths and is the closest free match for MS Sans Serif;
    // TeX Gyre Adventor stands in for Century Gothic.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Century Gothic"), QStringLiteral("TeX Gyre Adventor"));
    return ok;
}
