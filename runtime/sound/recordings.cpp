// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordings.h"
#include "recording.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

namespace voice {

namespace {

// Joined straight onto a data folder's path, hence the leading slash and no trailing one.
// folders() and ownFolder() share it so that both use the same layout.
constexpr char Subfolder[] = "/sinterklaas/stem";

// The name with spaces and underscores as hyphens, in lower case: how a teacher may write it.
QString normalised(QString name)
{
    name = name.toLower();
    for (QChar &c : name)
        if (c == QLatin1Char(' ') || c == QLatin1Char('_'))
            c = QLatin1Char('-');
    return name;
}

// Where a file's extension stands among the preferred ones; -1 when it is none of them.
int extensionRank(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 counts as no extension, so a hidden file called ".flac" is refused along
    // with names that have no dot.
    if (dot <= 0)
        return -1;
    return int(extensions().indexOf(fileName.mid(dot + 1).toLower()));
}

void toStandardError(const QString &line)
{
    std::fprintf(stderr, "%s\n", qPrintable(line));
}

} // namespace

QString fileStem(const QString &text)
{
    QString stem;
    bool gap = false;
    // The hyphen waits until a further letter or digit arrives, so none is left at either end: in
    // "Goed zo!" the space sets gap and "z" adds the hyphen, while "!" sets gap and nothing
    // follows it.
    for (const QChar c : text.toLower()) {
        if (c.isLetterOrNumber()) {
            if (gap && !stem.isEmpty())
                stem += QLatin1Char('-');
            stem += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return stem;
}

const QStringList &extensions()
{
    // The position in this list is the rank extensionRank() returns, so the order decides which
    // file is tried first: "flac" is 0, "wav" is 1. Entries must be lower case, as the extension
    // is lowered before the lookup.
    static const QStringList known{QStringLiteral("flac"), QStringLiteral("wav"), QStringLiteral("ogg"),
                                   QStringLiteral("oga"), QStringLiteral("opus")};
    return known;
}

const Clip *clipOfFile(const QString &fileName, const std::vector<Clip> &clips)
{
    // Past this check the name surely holds a dot, which the cut at the last dot below relies on.
    if (extensionRank(fileName) < 0)
        return nullptr;
    const QString stem = normalised(fileName.left(fileName.lastIndexOf(QLatin1Char('.'))));
    // The result points into clips, so it is good only while that vector lives unchanged. If two
    // clips had texts with the same stem, the earlier one would get the file.
    for (const Clip &c : clips)
        if (stem == fileStem(c.text()))
            return &c;
    return nullptr;
}

QStringList folders()
{
    QStringList found;
    // Qt lists the user's writable location first, which puts the teacher's recordings before the
    // school's. Relative paths and repeats are dropped; whether a folder exists is not checked,
    // since a missing one simply lists as empty.
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        if (QDir::isAbsolutePath(data) && !found.contains(data + QLatin1String(Subfolder)))
            found << data + QLatin1String(Subfolder);
    return found;
}

QString ownFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1String(Subfolder);
}

namespace {

// The recordings in a folder by the clip's name, each clip's in the order in which they are tried.
std::map<QString, QStringList> recordingsIn(const QString &folder, const std::vector<Clip> &clips)
{
    // Every kind of entry: a folder, a pipe or a broken link under a recording's name is
    // reported, not passed over in silence.
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // Stable, so names of equal rank keep the name order of the listing: "boot.flac" comes before
    // "Boot.wav". Files of rank -1 land in front but are dropped by clipOfFile() below.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return extensionRank(a) < extensionRank(b); });
    std::map<QString, QStringList> found;
    for (const QString &name : std::as_const(names)) {
        if (const Clip *clip = clipOfFile(name, clips))
            found[clip->name()] << QDir(folder).filePath(name);
    }
    return found;
}

} // namespace

QStringList filesOf(const QString &folder, const Clip &clip, const std::vector<Clip> &clips)
{
    std::map<QString, QStringList> found = recordingsIn(folder, clips);
    // A clip without files gets an empty list here, as the lookup adds the missing entry to this
    // local map.
    return found[clip.name()];
}

// Nothing is read yet: until the first refresh() every clip counts as having no recording.
Recordings::Recordings(std::vector<Clip> clips, QStringList folders, int rate, Report report)
    : clips_(std::move(clips))
    , folders_(std::move(folders))
    , rate_(rate)
    , report_(report ? std::move(report) : Report(toStandardError))
{}

Recordings::Key Recordings::keyOf(const QString &path)
{
    struct stat s {};
    // stat follows links, so a broken link gives the default key, with exists false, just as a
    // missing file does.
    if (::stat(QFile::encodeName(path).constData(), &s) != 0)
        return {};
    // Times are joined into whole nanoseconds: 2 s and 5 ns become 2000000005. The change time
    // also catches a file rewritten at the same size with its modification time put back.
    return {true,
            (unsigned long long)s.st_dev,
            (unsigned long long)s.st_ino,
            (long long)s.st_size,
            (long long)s.st_mtim.tv_sec * 1000000000LL + s.st_mtim.tv_nsec,
            (long long)s.st_ctim.tv_sec * 1000000000LL + s.st_ctim.tv_nsec};
}

// Builds a new table beside the old one, which serves as the cache meanwhile. Replacing it at the
// end forgets files that were not looked at this time, and ends the life of pointers handed out
// earlier by samples().
void Recordings::refresh()
{
    std::map<QString, File> looked;
    chosen_.clear();
    for (int f = 0; f < folders_.size(); ++f) {
        for (const auto &[clip, paths] : recordingsIn(folders_[f], clips_)) {
            // An earlier folder already supplied a playable file, so this folder's files for the
            // clip are not even read.
            if (chosen_.count(clip))
                continue;
            for (const QString &path : paths) {
                // Taken before the file is read: if it changes during the reading, the stored key
                // is the older one and the next refresh reads it again.
                const Key key = keyOf(path);
                const auto before = files_.find(path);
                const bool same = before != files_.end() && before->second.key == key;
                File file;
                // Two missing files have equal keys, so exists is asked for too: a broken link is
                // tried again at each refresh, but same keeps it from being reported again.
                if (same && key.exists) {
                    file = before->second;
                } else {
                    const Reading r = prepare(path, rate_);
                    file = File{key, clip, f, r.ok() ? pcm16(r.sound) : QByteArray(), r.problem};
                    // Reported once: a file that stays as it is says nothing more.
                    if (!r.ok() && !same)
                        report_(QStringLiteral("sinterklaas: skipping the recording %1: %2")
                                    .arg(path, r.problem));
                }
                // Worked out before file is moved into the table, after which its fields can no
                // longer be relied on.
                const bool plays = file.problem.isEmpty();
                looked[path] = std::move(file);
                if (plays) {
                    chosen_[clip] = path;
                    break;
                }
            }
        }
    }
    files_ = std::move(looked);
}

const QByteArray *Recordings::samples(const Clip &clip) const
{
    const auto chosen = chosen_.find(clip.name());
    // at() finds its entry because refresh() stores each chosen path in the table that becomes
    // files_.
    return chosen == chosen_.end() ? nullptr : &files_.at(chosen->second).samples;
}

QString Recordings::fileOf(const Clip &clip) const
{
    const auto chosen = chosen_.find(clip.name());
    return chosen == chosen_.end() ? QString() : chosen->second;
}

int Recordings::folderOf(const Clip &clip) const
{
    const auto chosen = chosen_.find(clip.name());
    return chosen == chosen_.end() ? -1 : files_.at(chosen->second).folder;
}

QStringList Recordings::problemsOf(const Clip &clip) const
{
    std::vector<const std::pair<const QString, File> *> bad;
    for (const auto &entry : files_)
        if (entry.second.clip == clip.name() && !entry.second.problem.isEmpty())
            bad.push_back(&entry);
    // files_ runs by path, which need not be the folders' order; the stable sort puts folders in
    // search order and keeps paths sorted within each.
    std::stable_sort(bad.begin(), bad.end(),
                     [](auto *a, auto *b) { return a->second.folder < b->second.folder; });
    QStringList problems;
    for (const auto *entry : bad)
        problems << entry->first + QStringLiteral(": ") + entry->second.problem;
    return problems;
}

QString Recordings::problemOf(const QString &file) const
{
    const auto found = files_.find(file);
    return found == files_.end() ? QString() : found->second.problem;
}

} // namespace voice
