// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowdef.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <map>

// Turns a window definition into widgets on a client area and keeps them by name, so that
// a window can bind typed members to its controls once, in its constructor.
class BuiltControls {
public:
    // Builds every control of the definition on client; returns what it built.
    static BuiltControls build(QWidget *client, const def::Window &window);

    QWidget *widget(const QString &name, int index = -1) const;

    // The control of that name and type; a missing one ends the program with a message naming it.
    template <class T> T *get(const QString &name, int index = -1) const
    {
        auto *w = qobject_cast<T *>(widget(name, index));
        if (!w)
            failBinding(name, index, T::staticMetaObject.className());
        return w;
    }

private:
    [[noreturn]] void failBinding(const QString &name, int index, const char *type) const;
    static QString key(const QString &name, int index)
    {
        return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
    }
    QHash<QString, QWidget *> byKey_;
    QString window_;
};

// Font of a definition, with the family names of the definitions kept (the font set-up maps
// them onto the bundled stand-ins).
QFont fontFor(const def::Font &font);

// A group of like controls under one name with 16-bit indices.
template <class T> class ControlArray {
public:
    bool contains(int index) const { return items_.count(index) != 0; }
    T *operator[](int index) const { return items_.at(index); }
    void insert(int index, T *control) { items_[index] = control; }
    const std::map<int, T *> &items() const { return items_; }
    int count() const { return int(items_.size()); }

private:
    std::map<int, T *> items_;
};

template <class T>
ControlArray<T> bindArray(const BuiltControls &built, const def::Window &window, const char *name)
{
    ControlArray<T> array;
    for (const def::Control &c : window.controls) {
        if (qstrcmp(c.name, name) == 0)
            array.insert(c.index, built.get<T>(QString::fromLatin1(name), c.index));
    }
    return array;
}
