// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstring>

namespace voice {

// A clip the program says: a word or a verdict. Clips are made from the word table, at compile
// time, and handed down to the sound module as data; nothing turns a string into a clip, so that
// only a clip of the table can be said.
class Clip {
public:
    // name: its name among the built-in clips (":/speech/<name>.wav"), lower-case letters,
    // digits and underscores; text: what it says, as written ("boot", "Goed zo!"); picture: the
    // catalogue's picture shown with it. A name of other characters, or a clip without text, does
    // not compile where the clip is made as a constant.
    constexpr Clip(const char *name, const char *text, const char *picture)
        : name_(name)
        , text_(text)
        , picture_(picture)
    {
        if (!name || !*name || !text || !*text || !picture)
            throw "a clip needs a name and a text";
        for (const char *c = name; *c; ++c)
            if (!((*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') || *c == '_'))
                throw "a clip's name is lower-case letters, digits and underscores";
    }

    QString name() const { return QString::fromLatin1(name_); }
    QString text() const { return QString::fromUtf8(text_); }
    QString picture() const { return QString::fromLatin1(picture_); }

    // Clips are the same clip by name: the table names each once.
    friend bool operator==(const Clip &a, const Clip &b) { return std::strcmp(a.name_, b.name_) == 0; }

private:
    const char *name_;
    const char *text_;
    const char *picture_;
};

} // namespace voice
