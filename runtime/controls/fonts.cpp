// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <future>
#include <system_error>

namespace {

std::future<void> fontConfiguration;
std::future<void> fontList;

// Runs work on a thread of its own, or here and now when no thread can be started.
std::future<void> ahead(void (*work)())
{
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error &) {
        work();
        return {};
    }
}

// The definitions' families and the bundled fonts that stand in for them. Sint Sans, Liberation
// Sans cut down to Western European characters, keeps Arial's widths and is the closest free
// match for MS Sans Serif; TeX Gyre Adventor stands in for Century Gothic.
struct StandIn {
    const char *family;
    const char *standIn;
};
constexpr StandIn StandIns[] = {
    {"MS Sans Serif", "Sint Sans"},
    {"Arial", "Sint Sans"},
    {"Century Gothic", "TeX Gyre Adventor"},
};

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

void preloadFonts()
{
    // Fontconfig sets up its configuration once, safely across threads; Qt finds it ready.
    if (!fontConfiguration.valid())
        fontConfiguration = ahead([] { FcInit(); });
}

void finishFontPreload()
{
    if (fontList.valid())
        fontList.wait();
}

bool installFonts()
{
    const bool preloading = fontConfiguration.valid();
    if (preloading)
        fontConfiguration.get();
    const bool ok = addFont(":/fonts/SintSans-Regular.ttf") && addFont(":/fonts/SintSans-Bold.ttf");
    for (const StandIn &s : StandIns)
        QFont::insertSubstitution(QLatin1String(s.family), QLatin1String(s.standIn));
    // The font database is safe to use from any thread.
    if (preloading)
        fontList = ahead([] { QFontDatabase::families(); });
    return ok;
}

QString standInFor(const QString &family)
{
    for (const StandIn &s : StandIns) {
        if (family != QLatin1String(s.family))
            continue;
        const QString standIn = QString::fromLatin1(s.standIn);
        if (standIn != QLatin1String("TeX Gyre Adventor"))
            return standIn;
        // Only the games use Century Gothic: its stand-in is registered when first asked for,
        // which keeps it out of the start-up.
        static const bool adventor =
            addFont(":/fonts/texgyreadventor-regular.otf") && addFont(":/fonts/texgyreadventor-bold.otf");
        return adventor ? standIn : family;
    }
    return family;
}
