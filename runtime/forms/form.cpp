// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "catalogue.h"
#include "controls.h"
#include "mainframe.h"
#include "units.h"
#include "windowhost.h"

#include <QAbstractButton>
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

namespace {

// A control's row in the definition: its own, or for an element loaded later, its array's.
const def::Control *rowOf(const def::Window &window, const QWidget *control)
{
    const QVariant index = control->property("index");
    const def::Control *arrayRow = nullptr;
    for (const def::Control &row : window.controls) {
        if (control->objectName() != QLatin1String(row.name))
            continue;
        if (row.index == (index.isValid() ? index.toInt() : -1))
            return &row;
        if (row.index >= 0 && index.isValid())
            arrayRow = &row;
    }
    return arrayRow;
}

} // namespace

void Form::failPress(const char *what) const
{
    qFatal("%s: %s", definition_ ? definition_->name : qPrintable(objectName()), what);
}

QWidget *Form::pressableControl(const BuiltControls &built, const char *name) const
{
    if (!definition_)
        failPress("a press handler on a window without a definition");
    QWidget *control = built.widget(QString::fromLatin1(name));
    if (!control)
        qFatal("%s: no control %s for a press handler", definition_->name, name);
    return control;
}

void Form::connectArray(const BuiltControls &built, const char *name, std::function<void(int)> press)
{
    if (!definition_)
        failPress("a press handler on a window without a definition");
    const QString array = QString::fromLatin1(name);
    if (arrayPresses_.contains(array))
        qFatal("%s: the control array %s has a press handler already", definition_->name, name);
    bool found = false;
    for (const def::Control &row : definition_->controls) {
        if (row.index >= 0 && qstrcmp(row.name, name) == 0) {
            QWidget *element = built.widget(array, row.index);
            connectPress(element, [press, index = row.index] { press(index); });
            found = true;
        }
    }
    if (!found)
        qFatal("%s: no control array %s for a press handler", definition_->name, name);
    arrayPresses_.insert(array, std::move(press));
}

void Form::connectElement(QWidget *element)
{
    const auto press = arrayPresses_.constFind(element->objectName());
    if (press == arrayPresses_.cend() || !element->property("index").isValid())
        qFatal("%s: no press handler for the elements of %s", definition_->name,
               qPrintable(element->objectName()));
    connectPress(element, [handler = *press, index = element->property("index").toInt()] { handler(index); });
}

void Form::connectPress(QWidget *control, std::function<void()> press)
{
    const def::Control *row = rowOf(*definition_, control);
    const QByteArray name = control->objectName().toLatin1();
    // The board rule judges the controls that the table marks: a handler on any other control
    // would go unseen by it.
    if (!row || !row->pressable)
        qFatal("%s: %s is not pressable in its definition", definition_->name, name.constData());
    if (connected_.contains(control))
        qFatal("%s: %s has a press handler already", definition_->name, name.constData());
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        connect(button, &QAbstractButton::clicked, this, std::move(press));
    else if (auto *picture = qobject_cast<controls::PictureControl *>(control))
        connect(picture, &controls::PictureControl::clicked, this, std::move(press));
    else
        qFatal("%s: %s cannot be pressed", definition_->name, name.constData());
    connected_.insert(control);
}

void Form::checkPresses() const
{
    if (!definition_)
        return;
    for (const def::Control &row : definition_->controls) {
        if (!row.pressable)
            continue;
        bool found = false;
        for (QWidget *control : client()->findChildren<QWidget *>(QString::fromLatin1(row.name))) {
            if (row.index >= 0 && control->property("index").toInt() != row.index)
                continue;
            found = true;
            if (!connected_.contains(control))
                qFatal("%s: %s(%d) can be pressed, but no handler is connected to it", definition_->name,
                       row.name, row.index);
        }
        if (!found)
            qFatal("%s: no control %s(%d) for its pressable row", definition_->name, row.name, row.index);
    }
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
