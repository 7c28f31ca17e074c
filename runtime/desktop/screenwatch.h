// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class QScreen;

// Watches the screens: a size or available area changed (a new resolution, a rotation, a panel),
// a screen was added or removed, or the primary one changed. Reports once the changes of the
// moment are all in, as they come in bursts.
class ScreenWatch : public QObject {
    Q_OBJECT
public:
    explicit ScreenWatch(std::function<void()> report);

    // Something else that moves the windows' screens changed (the main window went to another
    // screen): reported as the screens' own changes are.
    void changed();
    // Whether the screens changed a moment ago: the window manager may still be moving windows
    // of its own accord (GNOME's keeps a window's place in proportion to the old screen).
    bool settling() const;

private:
    void watch(QScreen *screen);

    std::function<void()> report_;
    QTimer settle_;
    QElapsedTimer lastChange_;
};
