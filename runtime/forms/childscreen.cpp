// SPDX-License-Identifier: GPL-3.0-or-later
#include "childscreen.h"

#include "look.h"
#include "mainframe.h"
#include "units.h"
#include "windowhost.h"

#include <QMdiArea>
#include <QPainter>

#include <algorithm>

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
        p.fillRect(rect(), controls::defaultFace());
        controls::drawEdge(p, rect(), controls::DialogEdge);
    }
};

} // namespace

ChildScreen::ChildScreen(WindowHost &program, const def::Window &window)
    : Form(program, QString::fromLatin1(window.name))
{
    setClient(new QWidget);
    controls_ = buildControls(window);
    QMdiArea *area = program.mainFrame().mdiArea();
    // However small the user makes the main window, the screen fits in it at its smallest scale.
    const QSize smallest =
        units::scaled(definedClientSize(), units::SmallestScale) + QSize(2, 2) * BorderPixels;
    area->setMinimumSize(area->minimumSize().expandedTo(smallest));
    subWindow_ = new QMdiSubWindow(nullptr, Qt::FramelessWindowHint);
    subWindow_->setObjectName(QString::fromLatin1(window.name) + QStringLiteral("_frame"));
    subWindow_->setProperty("formName", QString::fromLatin1(window.name));
    subWindow_->setAttribute(Qt::WA_DeleteOnClose, false);
    // The keyboard goes from control to control; the frame itself is none, and a screen reader
    // would hear it take the focus from the last control.
    subWindow_->setFocusPolicy(Qt::NoFocus);
    subWindow_->setWidget(new DialogBorder(client()));
    // Screen readers call the screen by its caption or, without one, by its spoken name; a
    // frameless screen shows neither.
    const QString caption = client()->windowTitle();
    subWindow_->setWindowTitle(caption.isEmpty() && window.spoken ? QString::fromUtf8(window.spoken)
                                                                  : caption);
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
        setScale(units::fittingScale(definedClientSize(), border, area->size(), program().largestScale()));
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
    // Nothing is placed by the size of a minimised main window.
    if (program().mainFrame().childArea())
        screenChanged();
}

void ChildScreen::makeVisible()
{
    if (placeAnew_)
        centreOnScreen();
    // Shown, the frame gives the focus to its last focused control or else the first in its
    // focus chain, for a moment before the screen's own choice: a screen reader would say both.
    // Naming the screen's choice first lets the frame give the focus there.
    if (QWidget *focus = focusTarget(keptFocus()))
        focus->setFocus(Qt::OtherFocusReason);
    subWindow_->show();
    subWindow_->raise();
    program().mainFrame().mdiArea()->setActiveSubWindow(subWindow_);
}
