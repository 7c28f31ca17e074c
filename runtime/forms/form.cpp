// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "catalogue.h"
#include "controls.h"
#include "mainframe.h"
#include "units.h"
#include "windowhost.h"

#include <QApplication>
#include <QTimer>

Form::Form(WindowHost &program, const QString &name)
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

Form &Form::window(Role role) const
{
    return program_.form(role);
}

void Form::show()
{
    const bool wasHidden = !isVisible();
    const QPointer<QWidget> kept = focusKept_;
    if (!loaded_) {
        loaded_ = true;
        onFirstShow();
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
    if (QWidget *focus = focusTarget(kept))
        focus->setFocus(Qt::OtherFocusReason);
}

QWidget *Form::focusTarget(QWidget *kept) const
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
    return focus;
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

void Form::announce(const QString &message)
{
    auto *announcer = client_->findChild<controls::Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new controls::Announcer(client_);
    announcer->announce(message);
}
