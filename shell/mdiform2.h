#pragma once

#include "form.h"

#include <QMainWindow>

class QAction;
class QMdiArea;
class QMenu;

// The program's frame: a multiple-document window that fills the screen, holds the child
// screens and carries the program's one menu.
class MDIForm2 : public Form {
    Q_OBJECT
public:
    explicit MDIForm2(Program &program);

    QMdiArea *mdiArea() const { return mdiArea_; }
    QMainWindow *mainWindow() const { return window_; }

    // The menu "OPENEN " and its item "&Basis".
    QMenu *aftrek = nullptr;
    QAction *aftrek2 = nullptr;

protected:
    void Form_Load() override { MDIForm_Load(); }
    void makeVisible() override;
    void activate() override {}

private:
    void MDIForm_Load();
    void aftrek2_Click();
    void fillWindowList();

    QMainWindow *window_ = nullptr;
    QMdiArea *mdiArea_ = nullptr;
    QAction *windowListSeparator_ = nullptr;
    bool shownBefore_ = false;
};
