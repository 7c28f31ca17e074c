// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form.h"

#include <QMdiSubWindow>
#include <QPointer>

// A screen drawn inside the main window's client area: no title bar, a thin fixed dialog
// border, not movable or sizable by the user.
class ChildScreen : public Form {
    Q_OBJECT
public:
    static constexpr int BorderPixels = 3;

    // A shown screen is centred again at once, a hidden one when it is shown again.
    void screenChanged() override;
    void mainAreaChanged() override;

protected:
    ChildScreen(WindowHost &program, const def::Window &window);
    void makeVisible() override;
    void resizeClient(QSize pixels) override;

    // Centres the screen on the screen's size (on its outer size), its edges counted from the
    // main window's client area. Where the client area is known, the screen is shown at the
    // largest scale up to 1 at which it fits in it, and kept within it.
    void centreOnScreen();

    BuiltControls controls_;

private:
    QPointer<QMdiSubWindow> subWindow_;
    bool placeAnew_ = false;
};
