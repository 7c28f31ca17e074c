// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clip.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

// Own recordings in place of the built-in clips, clip by clip: a teacher's in the user's data
// folder, a school's in the system's, each named after what it says ("boot.flac",
// "goed-zo.flac").
namespace voice {

// The name a recording of text carries, without its extension: lower case, every run of
// characters other than letters and digits one hyphen ("Goed zo!" is "goed-zo").
QString fileStem(const QString &text);

// The extensions a recording may have, the preferred first (where one folder holds two files of
// one clip, the first of them plays).
const QStringList &extensions();

// The clip of clips that a file of this name is a recording of, or null: its stem and extension in
// any case, spaces and underscores taken for hyphens ("Goed zo.WAV" is verdict_right's).
const Clip *clipOfFile(const QString &fileName, const std::vector<Clip> &clips);

// Where recordings lie, tried in this order: sinterklaas/stem/ in the user's data folder
// ($XDG_DATA_HOME), then in each of the system's ($XDG_DATA_DIRS).
QStringList folders();
// The user's own, where the recorder writes.
QString ownFolder();

// The files in folder that are recordings of clip, the one that would play first.
QStringList filesOf(const QString &folder, const Clip &clip, const std::vector<Clip> &clips);

// The recordings found in the folders, ready to play at one rate. Looked at again on refresh:
// a file is read again only when it is another file or has changed (its device and inode, size,
// and times of change), so a folder that stays as it was costs a listing and a stat per file.
// A file that cannot be used is reported once (until it changes), and the next file of its clip
// in the folders plays instead, or the built-in clip.
class Recordings {
public:
    // Gets a line for each file that cannot be used; by default, standard error.
    using Report = std::function<void(const QString &line)>;
    Recordings(std::vector<Clip> clips, QStringList folders, int rate, Report report = {});

    void refresh();

    // The clip's own recording as 16-bit mono samples at the rate, or null for the built-in one.
    const QByteArray *samples(const Clip &clip) const;
    // The file it comes from, and the index of its folder; empty and -1 without one.
    QString fileOf(const Clip &clip) const;
    int folderOf(const Clip &clip) const;
    // What is wrong with the files of the clip that cannot be used, in the order of the folders.
    QStringList problemsOf(const Clip &clip) const;
    // A file's problem after the last refresh (empty when it plays or was not looked at).
    QString problemOf(const QString &file) const;

    const std::vector<Clip> &clips() const { return clips_; }
    const QStringList &searched() const { return folders_; }
    int rate() const { return rate_; }

private:
    struct Key {
        bool exists = false;
        unsigned long long device = 0, inode = 0;
        long long size = 0, modified = 0, changed = 0;
        bool operator==(const Key &) const = default;
    };
    struct File {
        Key key;
        QString clip; // its name
        int folder = 0;
        QByteArray samples;
        QString problem;
    };
    static Key keyOf(const QString &path);

    std::vector<Clip> clips_;
    QStringList folders_;
    int rate_;
    Report report_;
    std::map<QString, File> files_;     // by path: every file looked at
    std::map<QString, QString> chosen_; // clip's name to the path that plays
};

} // namespace voice
