#include "form.h"

#include "catalogue.h"
#include "mainframe.h"
#include "program.h"
#include "units.h"

#include <QEvent>
#include <QMdiArea>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <memory>

Form::Form(Program &program, const QString &name)
    : program_(program)
{
    setObjectName(name);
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
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    makeVisible();
    activate();
}

void Form::activate()
{
    program_.noteActivated(this);
}

void Form::hide()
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

void Form::setLeft(float twips)
{
    outer()->move(units::twipsToPixels(twips), outer()->pos().y());
}
void Form::setTop(float twips)
{
    outer()->move(outer()->pos().x(), units::twipsToPixels(twips));
}
float Form::left() const
{
    return float(units::pixelsToTwips(outer()->pos().x()));
}
float Form::top() const
{
    return float(units::pixelsToTwips(outer()->pos().y()));
}
float Form::width() const
{
    return float(units::pixelsToTwips(outer()->frameGeometry().width()));
}
float Form::height() const
{
    return float(units::pixelsToTwips(outer()->frameGeometry().height()));
}

void Form::centreOnScreen()
{
    const QSizeF screen = program_.screenTwips();
    setLeft(units::centredEdge(float(screen.width()), width()));
    setTop(units::centredEdge(float(screen.height()), height()));
}

BuiltControls Form::buildControls(const def::Window &window)
{
    auto *c = client();
    c->setObjectName(QString::fromLatin1(window.name));
    c->setAutoFillBackground(true);
    QPalette pal = c->palette();
    pal.setColor(QPalette::Window, units::fromBgr(window.back));
    c->setPalette(pal);
    c->setFixedSize(units::twipsToPixels(window.clientWidth), units::twipsToPixels(window.clientHeight));
    if (window.icon)
        c->setWindowIcon(catalogue::Picture::lookup(QString::fromLatin1(window.icon)).icon());
    c->setWindowTitle(QString::fromUtf8(window.caption));
    return BuiltControls::build(c, window);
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
        setFixedSize(client->size() + QSize(2, 2) * ChildScreen::BorderPixels);
    }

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

void ChildScreen::makeVisible()
{
    subWindow_->show();
    subWindow_->raise();
    program().mainFrame().mdiArea()->setActiveSubWindow(subWindow_);
}

// --- GameWindow

GameWindow::GameWindow(Program &program, const def::Window &window, Border border)
    : Form(program, QString::fromLatin1(window.name))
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
}

void GameWindow::centreOnScreenWhenFramed()
{
    centreOnScreen();
    centredOnSize_ = outer()->frameGeometry().size();
    centredAt_ = outer()->pos();
    awaitingFrame_ = true;
}

void GameWindow::recentreOnceFramed()
{
    if (!awaitingFrame_ || !outer()->isVisible())
        return;
    const QWindow *handle = outer()->windowHandle();
    if (!handle || handle->frameMargins().isNull())
        return;
    awaitingFrame_ = false;
    // Only a window still where the load handler put it; one placed elsewhere (by the user or
    // the window manager) stays put.
    if (outer()->frameGeometry().size() != centredOnSize_ && outer()->pos() == centredAt_)
        centreOnScreen();
}

void GameWindow::makeVisible()
{
    QWidget *w = client();
    w->winId(); // the platform window must exist before it gets its transient parent
    if (QWindow *main = program().mainFrame().platformWindow())
        w->windowHandle()->setTransientParent(main);
    w->show();
    w->raise();
    w->activateWindow();
    recentreOnceFramed();
    if (awaitingFrame_) {
        // The window manager may report its frame only after the last move or resize that the
        // window hears of, so look again for a while.
        auto *retry = new QTimer(client());
        auto tries = std::make_shared<int>(0);
        connect(retry, &QTimer::timeout, this, [this, retry, tries] {
            recentreOnceFramed();
            if (!awaitingFrame_ || ++*tries >= 40) {
                retry->stop();
                retry->deleteLater();
            }
        });
        retry->start(50);
    }
}

bool GameWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == client()) {
        if (event->type() == QEvent::ActivationChange && client()->isActiveWindow())
            program().noteActivated(this);
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::WindowActivate:
            recentreOnceFramed();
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
