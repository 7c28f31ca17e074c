// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form.h"
#include "mainframe.h"

#include <QMainWindow>

class QAction;
class QMdiArea;
class QMenu;

// The program's frame: a multiple-document window that fills the screen, holds the child
// screens and carries the program's one menu.
class MainWindow : public Form, public MainFrame {
    Q_OBJECT
public:
    explicit MainWindow(WindowHost &program);

    QMdiArea *mdiArea() const override { return mdiArea_; }
    QWindow *platformWindow() const override;
    std::optional<QRect> childArea() const override;

    // Without a window manager the window covers its screen's available area itself.
    void screenChanged() override;

protected:
    // Shows the welcome screen.
    void onFirstShow() override;
    void makeVisible() override;
    void activate() override {}
    // The screens inside take the focus, each for itself.
    void takeFocus(QWidget *) override {}
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The constructor's steps: the window with its caption, icon and palette; the client area
    // that holds the child screens; the menu; the restored place on the primary screen.
    void makeWindow();
    void makeClientArea();
    void makeMenu();
    void placeRestored();

    // "&Basis" in the menu, or Ctrl+S.
    void showChoiceScreen();
    void fillWindowList();

    // The menu "OPENEN " and its item "&Basis".
    QMenu *openMenu_ = nullptr;
    QAction *basisItem_ = nullptr;

    QMainWindow *window_ = nullptr;
    QMdiArea *mdiArea_ = nullptr;
    QAction *windowListSeparator_ = nullptr;
    bool shownBefore_ = false;
    // No window manager runs: nobody maximises the window.
    bool kiosk_ = false;
    // The window has been on the screen at the size it was given there.
    bool exposed_ = false;
};
