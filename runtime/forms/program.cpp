// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include "boardscreen.h"
#include "childscreen.h"
#include "desktop.h"
#include "gamewindow.h"
#include "mainframe.h"
#include "pressrunguard.h"
#include "screenwatch.h"
#include "touchtaps.h"
#include "units.h"
#include "windowdef.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>

// Creates windows on demand, owns them, and moves control between choice screen, games and closing
// screen. Roles map to class names, names map to window classes, and form() turns either into the
// one live window, making it on first use. Screen switches show and hide windows first and then
// work out anew whether the main window is enabled. Screen measurements start from the main
// window's screen and fall back when there is none.
Program::Program()
    : speaker_(std::make_unique<SilentSpeaker>())
    , random_(std::make_unique<ClockRandom>())
{
    // Without a QApplication instance the cast gives null and the three helpers stay unset, which
    // is why the screen methods test screenWatch_ before using it.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        screenWatch_ = std::make_unique<ScreenWatch>([this] {
            // The loop runs over created_ itself, so screenChanged must not cause a window to be
            // made: a push_back would invalidate the iterators.
            for (const auto &f : created_)
                f->screenChanged();
        });
        pressRunGuard_ = std::make_unique<PressRunGuard>();
        touchTaps_ = std::make_unique<TouchTaps>();
    }
}

Program::~Program()
{
    // Child screens live inside the main window, and every window that refers to another was
    // created after it: the last created goes first.
    touchTaps_.reset();
    pressRunGuard_.reset();
    screenWatch_.reset();
    active_ = nullptr;
    // Popped one at a time because a vector does not promise the order in which it destroys its
    // elements.
    while (!created_.empty())
        created_.pop_back();
}

void Program::registerWindow(Role role, const WindowClass &cls)
{
    registerWindow(cls);
    roles_.insert_or_assign(role, QString::fromLatin1(cls.name));
}

void Program::registerWindow(const WindowClass &cls)
{
    // Registering a name again replaces the class, but a window already made under that name
    // stays, since form() looks among the live windows first.
    classes_.insert_or_assign(QString::fromLatin1(cls.name), cls);
}

Form &Program::form(Role role)
{
    const auto name = roles_.find(role);
    if (name == roles_.end())
        qFatal("no window class plays part %d", int(role));
    return form(name->second);
}

Form &Program::form(const WindowClass &cls)
{
    return form(QString::fromLatin1(cls.name));
}

Form &Program::form(const QString &name)
{
    if (Form *f = existingForm(name))
        return *f;
    const auto cls = classes_.find(name);
    if (cls == classes_.end())
        qFatal("no window class %s is registered", qPrintable(name));
    // A window may refer to another while it is made (a child screen to the main window); that
    // one is then made first and goes last.
    std::unique_ptr<Form> made = cls->second.create(*this);
    if (existingForm(name))
        qFatal("window %s referred to itself while it was made", qPrintable(name));
    Form &f = *made;
    f.checkPresses();
    // Entered only once construction is done, so until then existingForm() gives null for this
    // name. The pointer stays valid when made is moved, as only ownership changes hands.
    forms_.emplace(name, &f);
    created_.push_back(std::move(made));
    return f;
}

Form *Program::existingForm(const QString &name) const
{
    const auto it = forms_.find(name);
    return it == forms_.end() ? nullptr : it->second;
}

Form *Program::existingForm(Role role) const
{
    const auto name = roles_.find(role);
    return name == roles_.end() ? nullptr : existingForm(name->second);
}

Form *Program::existingForm(const WindowClass &cls) const
{
    return existingForm(QString::fromLatin1(cls.name));
}

void Program::showChoiceScreen()
{
    if (Form *welcome = existingForm(Role::WelcomeScreen))
        welcome->hide();
    form(Role::ChoiceScreen).show();
    enableMainWindowUnlessAGameShows();
}

void Program::openGame(const WindowClass &game)
{
    Form &window = form(game);
    window.show();
    // No window of the program ever disables a game; the main window's state is no business of it.
    window.setEnabled(true);
    form(Role::ChoiceScreen).hide();
    // Comes last because it reads which windows are visible now.
    enableMainWindowUnlessAGameShows();
}

void Program::leaveGame(Form &game)
{
    form(Role::ChoiceScreen).show();
    game.hide();
    // The game must be hidden by now; while still visible it would keep the main window disabled.
    enableMainWindowUnlessAGameShows();
}

void Program::showClosingScreen()
{
    form(Role::ClosingScreen).show();
    enableMainWindowUnlessAGameShows();
}

void Program::enableMainWindowUnlessAGameShows()
{
    // A game is any game window, so that a new game needs no change here.
    bool gameShown = false;
    for (const auto &[name, form] : forms_)
        gameShown = gameShown || (qobject_cast<const GameWindow *>(form) && form->isVisible());
    mainForm().setEnabled(!gameShown);
}

void Program::unload(Role role)
{
    const auto name = roles_.find(role);
    // Does nothing for an unregistered role or a window never made. The object stays in created_,
    // so a later form() returns the same one.
    if (Form *f = name == roles_.end() ? nullptr : existingForm(name->second))
        f->unload();
}

MainFrame &Program::mainFrame()
{
    auto *frame = dynamic_cast<MainFrame *>(&mainForm());
    if (!frame)
        qFatal("the main window %s holds no child screens", qPrintable(mainForm().objectName()));
    return *frame;
}

void Program::start(Role startWindow)
{
    // Showing a child screen loads its parent first; the parent's load handler may show the
    // start window itself, which the start request then finds shown.
    Form &start = form(startWindow);
    if (qobject_cast<ChildScreen *>(&start))
        mainForm().show();
    start.show();
}

void Program::end()
{
    if (ended_)
        return;
    // Set before anything else runs, so a call to end() from the handler or from a window being
    // hidden returns at once.
    ended_ = true;
    if (endHandler_) {
        endHandler_();
        return;
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(0);
}

QScreen *Program::mainScreen() const
{
    const auto name = roles_.find(Role::MainWindow);
    // Looks the window up without creating it, so measuring the screen has no side effects, even
    // while the main window is still under construction.
    const Form *main = name == roles_.end() ? nullptr : existingForm(name->second);
    QScreen *screen = main && main->outer() ? main->outer()->screen() : nullptr;
    return screen ? screen : desktop::primaryScreen();
}

QSizeF Program::screenTwips() const
{
    QScreen *screen = mainScreen();
    const QSize px = screen ? screen->size() : QSize(1024, 768);
    return QSizeF(px) * units::TwipsPerPixel;
}

QRect Program::availableArea() const
{
    QScreen *screen = mainScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void Program::screensChanged()
{
    if (screenWatch_)
        screenWatch_->changed();
}

bool Program::screensSettling() const
{
    return screenWatch_ && screenWatch_->settling();
}

double Program::largestScale() const
{
    // Infinity leaves the available area as the only bound on the scale; 1.0 also caps it at the
    // defined size.
    const bool fill = fill_ == Fill::Always ||
                      (fill_ == Fill::OnBoard &&
                       controls::tooSmallToTouch(mainScreen(), units::twipsToPixels(smallestPressTarget())));
    return fill ? std::numeric_limits<double>::infinity() : 1.0;
}

int Program::smallestPressTarget() const
{
    // Stays at the largest int if no definition has a pressable control. Controls of 600 by 300
    // and 450 by 495 twips give 300.
    int smallest = std::numeric_limits<int>::max();
    for (const auto &[name, cls] : classes_) {
        if (!cls.definition)
            continue;
        for (const def::Control &c : cls.definition->controls) {
            if (c.pressable)
                smallest = std::min({smallest, c.geometry.width, c.geometry.height});
        }
    }
    return smallest;
}

void Program::mainAreaChanged()
{
    for (const auto &f : created_)
        f->mainAreaChanged();
}

void Program::noteActivated(Form *form)
{
    if (form == active_ || ended_)
        return;
    // Stored before the call, so activated() already sees this form as the active one.
    active_ = form;
    if (form)
        form->activated();
}
