#include "form.h"

#include "catalogue.h"
#include "controls.h"
#include "desktop.h"
#include "mainframe.h"
#include "program.h"
#include "units.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QPainter>
#include <QTimer>
#include <QWindow>

Form::Form(Program &program, const QString &name)
    : program_(program)
{
    setObjectName(name);
    // The control that had the keyboard last, to give it back when the window is shown again.
    // (Focus left behind is cleared in some windows, child screens among them, when they are
    // deactivated, so it is noted as it moves.)
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && client() && client()->isAncestorOf(now) && isVisible())
            focusKept_ = now;
    });
}

Form::~Form()
{
    // The main window deletes its child screens' frames with itself; only what is left goes here.
    delete outer_.data();
}

Form &Form::window(const char *name) const
{
    return program_.form(QString::fromLatin1(name));
}

void Form::show()
{
    const bool wasHidden = !isVisible();
    const QPointer<QWidget> kept = focusKept_;
    if (wasHidden)
        shownAt_ = program_.noteShowing();
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    makeVisible();
    activate();
    if (wasHidden) {
        // What had the keyboard when the window was hidden, before showing moves it about. The
        // focus is given once the handler that showed the window is done: it may enable the main
        // window after this.
        QTimer::singleShot(0, this, [this, kept] {
            // Not if another window was shown in between: the focus would bring this one forward.
            if (isVisible() && program_.activeForm() == this)
                takeFocus(kept);
        });
    }
}

void Form::takeFocus(QWidget *kept)
{
    QWidget *c = client();
    auto canTake = [c](QWidget *w) {
        return w && c->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(c) &&
               w->isEnabledTo(c);
    };
    QWidget *focus = kept;
    if (!canTake(focus)) {
        // The first in tab order: the definitions' tab index, then the element of an array.
        focus = nullptr;
        auto order = [](const QWidget *w) {
            return std::pair(w->property("tabIndex").toInt(), w->property("index").toInt());
        };
        for (QWidget *w : c->findChildren<QWidget *>()) {
            if (w->property("tabIndex").isValid() && canTake(w) && (!focus || order(w) < order(focus)))
                focus = w;
        }
    }
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void Form::activate()
{
    program_.noteActivated(this);
}

void Form::hide()
{
    makeHidden();
}

void Form::makeHidden()
{
    if (QWidget *w = outer())
        w->hide();
}

void Form::unload()
{
    // The program never unloads a loaded window, so the runtime does not know how.
    if (loaded_)
        qFatal("%s is loaded and cannot be unloaded", qPrintable(objectName()));
}

bool Form::isVisible() const
{
    return outer() && outer()->isVisible();
}

void Form::setEnabled(bool on)
{
    if (QWidget *w = outer())
        w->setEnabled(on);
}

bool Form::isEnabled() const
{
    return outer() && outer()->isEnabled();
}

QPoint Form::outerPos() const
{
    return outer()->pos();
}

void Form::moveOuter(QPoint framePos)
{
    outer()->move(framePos);
}

void Form::setLeft(float twips)
{
    moveOuter(QPoint(units::twipsToPixels(twips), outerPos().y()));
}
void Form::setTop(float twips)
{
    moveOuter(QPoint(outerPos().x(), units::twipsToPixels(twips)));
}
float Form::left() const
{
    return float(units::pixelsToTwips(outerPos().x()));
}
float Form::top() const
{
    return float(units::pixelsToTwips(outerPos().y()));
}
float Form::width() const
{
    return float(units::pixelsToTwips(outer()->frameGeometry().width()));
}
float Form::height() const
{
    return float(units::pixelsToTwips(outer()->frameGeometry().height()));
}

BuiltControls Form::buildControls(const def::Window &window)
{
    auto *c = client();
    c->setObjectName(QString::fromLatin1(window.name));
    c->setAutoFillBackground(true);
    QPalette pal = c->palette();
    pal.setColor(QPalette::Window, units::fromBgr(window.back));
    c->setPalette(pal);
    definition_ = &window;
    c->setFixedSize(definedClientSize());
    if (window.icon)
        c->setWindowIcon(catalogue::Picture::lookup(QString::fromLatin1(window.icon)).icon());
    c->setWindowTitle(QString::fromUtf8(window.caption));
    return BuiltControls::build(c, window);
}

QSize Form::definedClientSize() const
{
    if (!definition_)
        return {};
    return {units::twipsToPixels(definition_->clientWidth), units::twipsToPixels(definition_->clientHeight)};
}

void Form::setScale(double scale)
{
    if (scale == scale_ || !definition_)
        return;
    scale_ = scale;
    controls::applyScale(client(), scale);
    resizeClient(units::scaled(definedClientSize(), scale));
}

void Form::resizeClient(QSize pixels)
{
    client()->setFixedSize(pixels);
}

// --- ChildScreen

namespace {

// The fixed dialog border of a child screen: three pixels, raised.
class DialogBorder : public QWidget {
public:
    explicit DialogBorder(QWidget *client)
    {
        client->setParent(this);
        client->move(ChildScreen::BorderPixels, ChildScreen::BorderPixels);
        fitAround(client->size());
    }

    void fitAround(QSize client) { setFixedSize(client + QSize(2, 2) * ChildScreen::BorderPixels); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect r = rect();
        p.fillRect(r, QColor(0xF0, 0xF0, 0xF0));
        p.setPen(QColor(0xE3, 0xE3, 0xE3));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(Qt::white);
        p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
        p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
        p.setPen(QColor(0x69, 0x69, 0x69));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        p.setPen(QColor(0xA0, 0xA0, 0xA0));
        p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
        p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
    }
};

} // namespace

ChildScreen::ChildScreen(Program &program, const def::Window &window)
    : Form(program, QString::fromLatin1(window.name))
{
    setClient(new QWidget);
    controls_ = buildControls(window);
    QMdiArea *area = program.mainFrame().mdiArea();
    subWindow_ = new QMdiSubWindow(nullptr, Qt::FramelessWindowHint);
    subWindow_->setObjectName(QString::fromLatin1(window.name) + QStringLiteral("_frame"));
    subWindow_->setProperty("formName", QString::fromLatin1(window.name));
    subWindow_->setAttribute(Qt::WA_DeleteOnClose, false);
    subWindow_->setWidget(new DialogBorder(client()));
    subWindow_->setWindowTitle(client()->windowTitle());
    area->addSubWindow(subWindow_);
    setOuter(subWindow_);
    subWindow_->hide();
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *w) {
        if (w && w == subWindow_ && isLoaded())
            this->program().noteActivated(this);
    });
}

void ChildScreen::resizeClient(QSize pixels)
{
    Form::resizeClient(pixels);
    static_cast<DialogBorder *>(subWindow_->widget())->fitAround(pixels);
    subWindow_->resize(subWindow_->widget()->size());
}

void ChildScreen::centreOnScreen()
{
    placeAnew_ = false;
    const std::optional<QRect> area = program().mainFrame().childArea();
    const QSize border = QSize(2, 2) * BorderPixels;
    if (area)
        setScale(units::fittingScale(definedClientSize(), border, area->size()));
    const QSizeF screen = program().screenTwips();
    setLeft(units::centredEdge(float(screen.width()), width()));
    setTop(units::centredEdge(float(screen.height()), height()));
    if (!area)
        return;
    // The centre of the screen lies lower in the client area than its centre (by the title and
    // the menu bar): a screen that fits is moved up rather than cut off.
    const QRect at(outerPos(), outer()->size());
    const QPoint inside(std::max(area->left(), std::min(at.left(), area->right() + 1 - at.width())),
                        std::max(area->top(), std::min(at.top(), area->bottom() + 1 - at.height())));
    if (inside != at.topLeft())
        moveOuter(inside);
}

void ChildScreen::screenChanged()
{
    if (!isLoaded())
        return;
    if (isVisible())
        centreOnScreen();
    else
        placeAnew_ = true;
}

void ChildScreen::mainAreaChanged()
{
    // A main window the user keeps smaller than the screen scrolls to its screens instead.
    if (program().mainFrame().childArea())
        screenChanged();
}

void ChildScreen::makeVisible()
{
    if (placeAnew_)
        centreOnScreen();
    subWindow_->show();
    subWindow_->raise();
    program().mainFrame().mdiArea()->setActiveSubWindow(subWindow_);
}

// --- GameWindow

namespace {
// How long the first showing of a game window waits for the window manager to foretell its
// frame. It answers in a few milliseconds; one that does not is made up for when the real frame
// is known.
constexpr int FrameAnswerMs = 250;
} // namespace

GameWindow::GameWindow(Program &program, const def::Window &window, Border border)
    : Form(program, QString::fromLatin1(window.name))
    , sizable_(border == Border::Sizable)
{
    auto *w = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setClient(w);
    setOuter(w);
    controls_ = buildControls(window);
    if (border == Border::Sizable) {
        // Starts at the definition's size but takes any size the user gives it.
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    w->installEventFilter(this);
    program.mainForm().outer()->installEventFilter(this);
}

GameWindow::~GameWindow() = default;

void GameWindow::lostFromOutside()
{
    if (!isVisible())
        return;
    leaveLostWindow();
    // The platform window is gone; the next showing makes a new one, placed where this one was.
    keptAt_ = client()->geometry().topLeft();
    client()->hide();
    client()->windowHandle()->destroy();
}

void GameWindow::mainWindowActivated()
{
    Form &main = program().mainForm();
    if (isVisible() && !main.isEnabled() && QApplication::activeWindow() == main.outer()) {
        client()->raise();
        client()->activateWindow();
    }
}

QMargins GameWindow::foretoldFrame() const
{
    // Asked of the window manager; where it does not answer, the frame it gave the main window
    // (which lacks the side borders of a maximised window on some); elsewhere Qt's own view.
    if (auto asked = desktop::askFrameExtents(client()->windowHandle(), FrameAnswerMs))
        return *asked;
    const QMargins own = client()->windowHandle()->frameMargins();
    if (!own.isNull())
        return own;
    if (QWindow *main = program().mainFrame().platformWindow())
        return main->frameMargins();
    return {};
}

void GameWindow::centreOnScreenWhenFramed()
{
    // The platform window must exist before it gets its place and its transient parent.
    client()->winId();
    if (QWindow *main = program().mainFrame().platformWindow())
        client()->windowHandle()->setTransientParent(main);
    if (!watch_) {
        watch_ = new desktop::WindowWatch(client()->windowHandle(), this);
        connect(watch_, &desktop::WindowWatch::frameChanged, this, [this] { frameChanged(true); });
        connect(watch_, &desktop::WindowWatch::destroyedFromOutside, this, &GameWindow::lostFromOutside);
    }
    placeCentred(foretoldFrame());
    awaitingFrame_ = true;
}

QMargins GameWindow::currentFrame() const
{
    return client()->windowHandle() ? client()->windowHandle()->frameMargins() : QMargins();
}

namespace {
QSize sidesOf(const QMargins &frame)
{
    return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}
} // namespace

void GameWindow::placeCentred(const QMargins &frame)
{
    // The client area is placed, not the frame: the window manager then keeps it exactly there
    // (static gravity), also when the window is mapped again.
    const QRect area = program().availableArea();
    setScale(units::fittingScale(definedClientSize(), sidesOf(frame), area.size()));
    const QSize outer = client()->size().grownBy(frame);
    const QPoint frameAt(
        area.left() + units::twipsToPixels(units::centredEdge(float(units::pixelsToTwips(area.width())),
                                                              float(units::pixelsToTwips(outer.width())))),
        area.top() + units::twipsToPixels(units::centredEdge(float(units::pixelsToTwips(area.height())),
                                                             float(units::pixelsToTwips(outer.height())))));
    placedAt_ = frameAt + QPoint(frame.left(), frame.top());
    placedWith_ = frame;
    movedByUser_ = false;
    client()->setGeometry(QRect(placedAt_, client()->size()));
}

bool GameWindow::staysInView(QPoint topLeft, const QMargins &frame) const
{
    const QRect area = program().availableArea();
    return units::fittingScale(definedClientSize(), sidesOf(frame), area.size()) == scale() &&
           area.contains(QRect(topLeft, client()->size()).marginsAdded(frame));
}

void GameWindow::screenChanged()
{
    if (!isLoaded())
        return;
    if (!isVisible()) {
        placeAnew_ = true;
        return;
    }
    const QPoint at = client()->geometry().topLeft();
    // Until the window manager has framed it, the frame it was placed with is the best guess.
    const QMargins frame = awaitingFrame_ ? placedWith_ : currentFrame();
    if (movedByUser_ && staysInView(at, frame))
        return;
    placeCentred(frame);
}

void GameWindow::movedAfterScreensChanged()
{
    if (isVisible() && !awaitingFrame_ && client()->geometry().topLeft() != placedAt_)
        placeCentred(currentFrame());
}

void GameWindow::resizeClient(QSize pixels)
{
    if (sizable_)
        client()->resize(pixels);
    else
        Form::resizeClient(pixels);
}

void GameWindow::frameChanged(bool reported)
{
    if (!awaitingFrame_ || !client()->isVisible())
        return;
    // Where the window manager reports frames, only a report after mapping tells the real one;
    // before that Qt knows no more than the forecast.
    if (watch_->isActive() && !reported)
        return;
    const QMargins real = client()->windowHandle()->frameMargins();
    // A titled window gets a frame; no frame yet means the window manager is not done.
    if (real.isNull() && !placedWith_.isNull())
        return;
    awaitingFrame_ = false;
    // Only a window still where it was put; one the user or the window manager placed
    // elsewhere in between stays put.
    if (real != placedWith_ && client()->geometry().topLeft() == placedAt_)
        placeCentred(real);
}

void GameWindow::makeVisible()
{
    QWidget *w = client();
    w->winId();
    if (QWindow *main = program().mainFrame().platformWindow())
        w->windowHandle()->setTransientParent(main);
    // Shown again: the place it had, given as the client area's, which the window manager keeps
    // exactly (mapped again with the frame's place, some move it by the title bar each time);
    // centred anew after the screens changed or where that place is no longer wholly in view.
    if (keptAt_) {
        if (placeAnew_ || !staysInView(*keptAt_, keptFrame_)) {
            placeCentred(keptFrame_);
            awaitingFrame_ = true;
        } else {
            w->setGeometry(QRect(*keptAt_, w->size()));
        }
    }
    keptAt_.reset();
    placeAnew_ = false;
    w->show();
    w->raise();
    w->activateWindow();
    frameChanged(false);
    // The games speak; the program's voice gets ready once one has been painted.
    program().speaker().prepareWith(*w);
}

void GameWindow::makeHidden()
{
    // Taken before unmapping: some window managers report another place for a window they let go.
    keptAt_ = client()->geometry().topLeft();
    keptFrame_ = currentFrame();
    awaitingFrame_ = false;
    client()->hide();
}

QPoint GameWindow::outerPos() const
{
    if (keptAt_)
        return *keptAt_ - QPoint(keptFrame_.left(), keptFrame_.top());
    return Form::outerPos();
}

void GameWindow::moveOuter(QPoint framePos)
{
    if (keptAt_) {
        keptAt_ = framePos + QPoint(keptFrame_.left(), keptFrame_.top());
        return;
    }
    const QMargins frame = currentFrame();
    client()->setGeometry(QRect(framePos + QPoint(frame.left(), frame.top()), client()->size()));
}

bool GameWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && watched == program().mainForm().outer())
        QTimer::singleShot(0, this, &GameWindow::mainWindowActivated);
    if (watched == client()) {
        if (event->type() == QEvent::ActivationChange && client()->isActiveWindow())
            program().noteActivated(this);
        switch (event->type()) {
        case QEvent::Show:
            // Platforms that know the frame at once report no change of it.
            frameChanged(false);
            break;
        case QEvent::Move:
            if (!awaitingFrame_ && client()->geometry().topLeft() != placedAt_) {
                // While the screens settle it is the window manager's doing, not the user's.
                if (program().screensSettling())
                    QTimer::singleShot(0, this, &GameWindow::movedAfterScreensChanged);
                else
                    movedByUser_ = true;
            }
            break;
        case QEvent::WindowStateChange:
            // The window has no minimise button, but some window managers offer one all the
            // same; a minimised game would leave the child with only the disabled main window.
            if (client()->windowState().testFlag(Qt::WindowMinimized)) {
                QTimer::singleShot(0, client(), [w = client()] {
                    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                    w->activateWindow();
                });
            }
            break;
        default:
            break;
        }
        // Game windows have no close box; closing them from outside is not a way out of a game.
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
