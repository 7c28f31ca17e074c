// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include <optional>

class QMdiArea;
class QWindow;

// What the runtime needs of the main window, which the main window implements: the area that
// holds the child screens, and its platform window, which owns the game windows.
class MainFrame {
public:
    virtual QMdiArea *mdiArea() const = 0;
    virtual QWindow *platformWindow() const = 0;
    // The part of the client area the child screens may take, in the area's own coordinates,
    // maximised or as the user made it; none while that cannot be told: before the window is on
    // the screen, or while it is minimised. The main window tells the program when it changes.
    virtual std::optional<QRect> childArea() const = 0;

protected:
    ~MainFrame() = default;
};
