#pragma once

class QMdiArea;
class QWindow;

// What the runtime needs of the main window, which the main window implements: the area that
// holds the child screens, and its platform window, which owns the game windows.
class MainFrame {
public:
    virtual QMdiArea *mdiArea() const = 0;
    virtual QWindow *platformWindow() const = 0;

protected:
    ~MainFrame() = default;
};
