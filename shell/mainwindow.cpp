// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"

#include "catalogue.h"
#include "desktop.h"
#include "program.h"
#include "shell_windows.h"
#include "units.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace {

constexpr const char *Caption = " Alle kinderen moeten alle kansen krijgen.";
constexpr quint32 ClientBack = 0x008AE2EA;
constexpr int RestoredClientWidth = 9930;
constexpr int RestoredClientHeight = 6825;

// The main window closes the program; while it is disabled its close box does nothing. While a
// game is open it keeps the state it had when the game opened, maximised or as the teacher made
// it: the window manager's title bar (a double click, a minimise) is then undone at once, as a
// disabled window should not react to it. Restored or resized by the user while enabled, the
// child screens follow its client area.
class FrameWindow : public QMainWindow {
public:
    explicit FrameWindow(WindowHost &program)
        : program_(program)
    {}

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (!isEnabled()) {
            event->ignore();
            return;
        }
        event->accept();
        program_.end();
    }

    void changeEvent(QEvent *event) override
    {
        QMainWindow::changeEvent(event);
        if (event->type() == QEvent::EnabledChange && !isEnabled())
            stateWhileDisabled_ = windowState() & ~Qt::WindowMinimized;
        if (event->type() == QEvent::WindowStateChange && !isEnabled() &&
            windowState() != stateWhileDisabled_) {
            QTimer::singleShot(0, this, [this] {
                if (!isEnabled() && windowState() != stateWhileDisabled_)
                    setWindowState(stateWhileDisabled_);
            });
        }
    }

private:
    WindowHost &program_;
    Qt::WindowStates stateWhileDisabled_;
};

} // namespace

MainWindow::MainWindow(WindowHost &program)
    : Form(program, QStringLiteral("MDIForm2"))
{
    makeWindow();
    makeClientArea();
    makeMenu();
    placeRestored();
}

void MainWindow::makeWindow()
{
    window_ = new FrameWindow(program());
    window_->setObjectName(QStringLiteral("MDIForm2"));
    window_->setWindowTitle(QString::fromUtf8(Caption));
    window_->setWindowIcon(catalogue::Picture::lookup(QStringLiteral("icoon_programma")).icon());

    // Disabled while a game is open, but it must look exactly as when enabled.
    QPalette pal = window_->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        pal.setColor(QPalette::Disabled, r, pal.color(QPalette::Active, r));
    }
    window_->setPalette(pal);
    setOuter(window_);
}

void MainWindow::makeClientArea()
{
    mdiArea_ = new QMdiArea;
    mdiArea_->setObjectName(QStringLiteral("MDIForm2_client"));
    mdiArea_->setBackground(units::fromBgr(ClientBack));
    // Every screen is kept inside the area at a scale that fits, so nothing lies outside to
    // scroll to; scroll bars would only take room from the screens as they are fitted.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mdiArea_->setFrameShape(QFrame::NoFrame);
    // The screens inside are no reason for the window to be larger than the screen (each sets
    // the least it needs at its smallest scale).
    mdiArea_->setMinimumSize(1, 1);
    window_->setCentralWidget(mdiArea_);
    setClient(mdiArea_);
}

void MainWindow::makeMenu()
{
    openMenu_ = window_->menuBar()->addMenu(QStringLiteral("OPENEN "));
    openMenu_->setObjectName(QStringLiteral("aftrek"));
    basisItem_ = openMenu_->addAction(QStringLiteral("&Basis"));
    basisItem_->setObjectName(QStringLiteral("aftrek2"));
    basisItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    basisItem_->setShortcutContext(Qt::WindowShortcut);
    connect(basisItem_, &QAction::triggered, this, &MainWindow::showChoiceScreen);
    windowListSeparator_ = openMenu_->addSeparator();
    connect(openMenu_, &QMenu::aboutToShow, this, &MainWindow::fillWindowList);
}

void MainWindow::placeRestored()
{
    // Restored: centred on the primary screen around a client area of the stored size, or the
    // whole available area where that is smaller. Maximised on the screen it stands on.
    const QSize client(units::twipsToPixels(RestoredClientWidth), units::twipsToPixels(RestoredClientHeight));
    window_->resize(client.width(), client.height() + window_->menuBar()->sizeHint().height());
    if (QScreen *screen = desktop::primaryScreen()) {
        window_->setScreen(screen);
        const QRect avail = screen->availableGeometry();
        window_->resize(window_->size().boundedTo(avail.size()));
        window_->move(avail.center() - QPoint(window_->width() / 2, window_->height() / 2));
    }
}

QWindow *MainWindow::platformWindow() const
{
    return window_->windowHandle();
}

void MainWindow::makeVisible()
{
    if (!shownBefore_) {
        shownBefore_ = true;
        // Asked before showing: once shown, the X server first deals with the new window.
        kiosk_ = desktop::windowManagerRuns() == false;
        window_->showMaximized();
        // Without a window manager (a kiosk) nobody maximises it: it takes the screen itself.
        if (kiosk_ && window_->screen())
            window_->setGeometry(window_->screen()->availableGeometry());
        // The child screens keep in view of the client area once the window stands on the screen
        // at its size there, and as that changes; the windows follow it to another screen.
        window_->windowHandle()->installEventFilter(this);
        window_->installEventFilter(this);
        mdiArea_->viewport()->installEventFilter(this);
        connect(window_->windowHandle(), &QWindow::screenChanged, this,
                [this] { program().screensChanged(); });
    } else {
        window_->show();
    }
    window_->raise();
    window_->activateWindow();
}

std::optional<QRect> MainWindow::childArea() const
{
    // Minimised, the window's size says nothing of where the screens will be seen again.
    if (!exposed_ || window_->windowState() & Qt::WindowMinimized)
        return std::nullopt;
    return mdiArea_->viewport()->rect();
}

void MainWindow::screenChanged()
{
    if (kiosk_ && shownBefore_ && window_->screen())
        window_->setGeometry(window_->screen()->availableGeometry());
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_->windowHandle() && event->type() == QEvent::Expose && !exposed_ &&
        window_->windowHandle()->isExposed()) {
        exposed_ = true;
        program().mainAreaChanged();
    } else if (watched == mdiArea_->viewport() && event->type() == QEvent::Resize && exposed_) {
        program().mainAreaChanged();
    } else if (watched == window_ && event->type() == QEvent::WindowStateChange && exposed_ &&
               static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized &&
               !(window_->windowState() & Qt::WindowMinimized)) {
        // What the area did while the window was minimised went unheeded.
        program().mainAreaChanged();
    }
    return Form::eventFilter(watched, event);
}

void MainWindow::onFirstShow()
{
    window(Role::WelcomeScreen).show();
    // The closing screen is not loaded at start-up, so unloading it does nothing; it is not
    // even created, which would only cost start-up time.
    program().unload(Role::ClosingScreen);
}

void MainWindow::showChoiceScreen()
{
    // A disabled main window ignores its shortcut too.
    if (window_->isEnabled())
        program().showChoiceScreen();
}

void MainWindow::fillWindowList()
{
    // Below its own item the menu lists the open child screens and marks the active one.
    const QList<QAction *> actions = openMenu_->actions();
    for (int i = int(actions.indexOf(windowListSeparator_)) + 1; i < actions.size(); ++i) {
        openMenu_->removeAction(actions[i]);
        actions[i]->deleteLater();
    }
    int number = 0;
    QMdiSubWindow *current = mdiArea_->currentSubWindow();
    for (QMdiSubWindow *sub : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isVisible())
            continue;
        ++number;
        // The screens have empty captions; the window's name tells them apart.
        const QString name = sub->property("formName").toString();
        QAction *entry = openMenu_->addAction(QStringLiteral("&%1 %2").arg(number).arg(name));
        entry->setCheckable(true);
        entry->setChecked(sub == current);
        connect(entry, &QAction::triggered, this, [this, sub] { mdiArea_->setActiveSubWindow(sub); });
    }
    windowListSeparator_->setVisible(number > 0);
}

namespace shell {

const WindowClass &mainWindow()
{
    static const WindowClass cls = windowClassOf<MainWindow>("MDIForm2");
    return cls;
}

} // namespace shell
