// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundmodule.h"

#include <QLibrary>

namespace sound_module {

namespace {

// The entry point in the first of paths that has it, or null with why each path failed.
template <class Entry> Entry *entryPoint(const QStringList &paths, const char *symbol, QStringList *errors)
{
    for (const QString &path : paths) {
        // Destroying a QLibrary does not unload what it loaded, so the entry point returned from
        // inside the loop stays callable.
        QLibrary module(path);
        // resolve() loads the library on demand and gives null both when loading fails and when
        // the symbol is absent; either way the next path is tried.
        if (auto *entry = reinterpret_cast<Entry *>(module.resolve(symbol)))
            return entry;
        errors->push_back(module.errorString());
    }
    return nullptr;
}

} // namespace

std::unique_ptr<Speaker> makePlayer(const QStringList &paths, const std::vector<voice::Clip> &clips,
                                    QString *why)
{
    QStringList errors;
    MakePlayer *make = entryPoint<MakePlayer>(paths, MakePlayerSymbol, &errors);
    if (!make) {
        *why =
            QStringLiteral("the sound module cannot be loaded (%1)").arg(errors.join(QStringLiteral("; ")));
        return nullptr;
    }
    // The module's function may itself return null, having set why; the result is then an empty
    // pointer. Otherwise the caller owns the player.
    return std::unique_ptr<Speaker>(make(clips, why));
}

std::unique_ptr<Studio> makeStudio(const QStringList &paths, const std::vector<voice::Clip> &clips,
                                   QString *why)
{
    QStringList errors;
    MakeStudio *make = entryPoint<MakeStudio>(paths, MakeStudioSymbol, &errors);
    if (!make) {
        *why = QStringLiteral("the sound module cannot be loaded: %1").arg(errors.join(QStringLiteral("; ")));
        return nullptr;
    }
    // As in makePlayer(), null from the module passes through with the module's own reason in why,
    // and the caller owns the studio.
    return std::unique_ptr<Studio>(make(clips, why));
}

} // namespace sound_module
