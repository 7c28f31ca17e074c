// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include "clientarea.h"
#include "statusbar.h"
#include "units.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

// The classic raised 3D edge: two pixels, light from the top left.
void drawBevel(QPainter &p, const QRect &r, bool sunken)
{
    const QColor outerLight = sunken ? QColor(0x69, 0x69, 0x69) : QColor(0xFF, 0xFF, 0xFF);
    const QColor outerDark = sunken ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x69, 0x69, 0x69);
    const QColor innerLight = sunken ? QColor(0xA0, 0xA0, 0xA0) : QColor(0xE3, 0xE3, 0xE3);
    const QColor innerDark = sunken ? QColor(0xE3, 0xE3, 0xE3) : QColor(0xA0, 0xA0, 0xA0);
    const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    p.setPen(outerLight);
    p.drawLine(l, t, rt - 1, t);
    p.drawLine(l, t, l, b - 1);
    p.setPen(outerDark);
    p.drawLine(l, b, rt, b);
    p.drawLine(rt, t, rt, b);
    p.setPen(innerLight);
    p.drawLine(l + 1, t + 1, rt - 2, t + 1);
    p.drawLine(l + 1, t + 1, l + 1, b - 2);
    p.setPen(innerDark);
    p.drawLine(l + 1, b - 1, rt - 1, b - 1);
    p.drawLine(rt - 1, t + 1, rt - 1, b - 1);
}

} // namespace

QColor defaultFace()
{
    return QColor(0xF0, 0xF0, 0xF0);
}

void drawThinSunkenEdge(QPainter &p, const QRect &r)
{
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

bool looksDisabled(const QWidget *w)
{
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        if (p->testAttribute(Qt::WA_ForceDisabled))
            return true;
    }
    return false;
}

// --- Places in twips, and the window's scale

namespace {
// Dynamic properties: a control's place in twips and its font's points, and a client area's scale.
constexpr char TwipsProperty[] = "twips";
constexpr char PointsProperty[] = "points";
constexpr char ScaleProperty[] = "scale";

void placeAtScale(QWidget *w, const QRect &twips, double scale)
{
    const QRect px = units::twipsToPixels(twips, scale);
    // A label that sizes itself to its text keeps its size from the text.
    if (auto *label = qobject_cast<Label *>(w); label && label->autoSize())
        w->move(px.topLeft());
    else
        w->setGeometry(px);
}
} // namespace

QRect twipsGeometry(const QWidget *w)
{
    return w->property(TwipsProperty).toRect();
}

void setTwipsGeometry(QWidget *w, const QRect &twips)
{
    w->setProperty(TwipsProperty, twips);
    placeAtScale(w, twips, scaleOf(w));
}

void setTwipsLeft(QWidget *w, int left)
{
    QRect r = twipsGeometry(w);
    r.moveLeft(left);
    setTwipsGeometry(w, r);
}

void setDefinedFont(QWidget *w, QFont f, double points)
{
    w->setProperty(PointsProperty, points);
    f.setPixelSize(units::pointsToPixels(points, scaleOf(w)));
    w->setFont(f);
}

double scaleOf(const QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        const QVariant s = w->property(ScaleProperty);
        if (s.isValid())
            return s.toDouble();
    }
    return 1.0;
}

double twipsPerPixel(const QWidget *w)
{
    return units::TwipsPerPixel / scaleOf(w);
}

void applyScale(QWidget *client, double scale)
{
    if (scaleOf(client) == scale)
        return;
    client->setProperty(ScaleProperty, scale);
    QList<QWidget *> all = client->findChildren<QWidget *>();
    all.prepend(client);
    for (QWidget *w : all) {
        const QVariant points = w->property(PointsProperty);
        if (points.isValid())
            setDefinedFont(w, w->font(), points.toDouble());
        const QVariant twips = w->property(TwipsProperty);
        if (twips.isValid())
            placeAtScale(w, twips.toRect(), scale);
        w->update();
    }
}

// --- Double-clicks

namespace {
// The classic desktop's double-click time; shorter ones are too quick for young children.
constexpr int ShortestDoubleClickMs = 500;
} // namespace

bool PressRun::continues(const QMouseEvent &press)
{
    const QStyleHints *hints = QGuiApplication::styleHints();
    const quint64 interval = quint64(std::max(ShortestDoubleClickMs, hints->mouseDoubleClickInterval()));
    const QPointF moved = press.globalPosition() - where_;
    const double distance = runDistance(press);
    const bool goesOn = valid_ && press.button() == button_ && press.timestamp() >= at_ &&
                        press.timestamp() - at_ < interval && qAbs(moved.x()) <= distance &&
                        qAbs(moved.y()) <= distance;
    valid_ = true;
    at_ = press.timestamp();
    where_ = press.globalPosition();
    button_ = press.button();
    return goesOn;
}

double runDistance(const QMouseEvent &press)
{
    const QStyleHints *hints = QGuiApplication::styleHints();
    const QPointingDevice *device = press.pointingDevice();
    if (!device || device->type() != QInputDevice::DeviceType::TouchScreen)
        return hints->mouseDoubleClickDistance();
    // A child's finger lands further off than a mouse: 4 mm, 1.9 mm being a mouse's 5 pixels on a
    // large board.
    constexpr double FingerMm = 4.0;
    constexpr double UnknownScreenPixels = 24.0;
    double finger = UnknownScreenPixels;
    const QScreen *screen = QGuiApplication::screenAt(press.globalPosition().toPoint());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen && screen->physicalSize().width() > 0 && screen->geometry().width() > 0)
        finger = FingerMm * screen->geometry().width() / screen->physicalSize().width();
    return std::max(double(hints->touchDoubleTapDistance()), finger);
}

// --- Focus marks

namespace {

bool keyboardInput = false;

// Tells whether the keyboard or the mouse was used last, and repaints the focused control when
// that changes, so its mark follows.
class InputWatch : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        bool keyboard = keyboardInput;
        switch (event->type()) {
        case QEvent::KeyPress:
            keyboard = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            keyboard = false;
            break;
        default:
            break;
        }
        if (keyboard != keyboardInput) {
            keyboardInput = keyboard;
            if (QWidget *focus = QApplication::focusWidget())
                focus->update();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void installFocusMarks()
{
    static InputWatch *watch = nullptr;
    if (!watch) {
        watch = new InputWatch;
        watch->setParent(qApp);
        qApp->installEventFilter(watch);
    }
}

bool keyboardInUse()
{
    return keyboardInput;
}

// --- PictureButton

PictureButton::PictureButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureButton::setBackColor(std::optional<QColor> c)
{
    back_ = c;
    update();
}

QColor PictureButton::backColor() const
{
    return back_.value_or(defaultFace());
}

void PictureButton::setPicture(const catalogue::Picture &p)
{
    picture_ = p;
    nameForScreenReaders();
    update();
}

void PictureButton::setTag(const QString &t)
{
    tag_ = t;
    nameForScreenReaders();
}

void PictureButton::nameForScreenReaders()
{
    // A button with a caption is read by its caption; one with only a picture by its tag or,
    // failing that, by what its picture shows.
    if (text().isEmpty())
        setAccessibleName(tag_.isEmpty() ? picture_.title() : tag_);
}

void PictureButton::copyLookFrom(const PictureButton &other)
{
    setProperty(TwipsProperty, other.property(TwipsProperty));
    setProperty(PointsProperty, other.property(PointsProperty));
    setGeometry(other.geometry());
    setFont(other.font());
    back_ = other.back_;
    picture_ = other.picture_;
    setText(other.text());
    setFocusPolicy(other.focusPolicy());
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool sunken = isDown() || isChecked();
    p.fillRect(rect(), backColor());
    drawBevel(p, rect(), sunken);

    const QRect inside = rect().adjusted(2, 2, -2, -2);
    const QPoint shift = sunken ? QPoint(1, 1) : QPoint(0, 0);
    QRect captionRect;
    QRect pictureArea = inside;
    if (!text().isEmpty()) {
        const int h = fontMetrics().height();
        captionRect = QRect(inside.left(), inside.bottom() - h - 1, inside.width(), h);
        if (!picture_.isNull())
            pictureArea.setBottom(captionRect.top() - 1);
        else
            captionRect = inside;
    }
    if (!picture_.isNull()) {
        p.save();
        p.setClipRect(inside);
        // At the picture's own size on a window shown as defined, smaller with a smaller window.
        const QSize s = units::scaled(picture_.size(), scaleOf(this));
        const QPoint at(pictureArea.left() + (pictureArea.width() - s.width()) / 2,
                        pictureArea.top() + (pictureArea.height() - s.height()) / 2);
        picture_.drawStretched(p, QRect(at + shift, s));
        p.restore();
    }
    if (!text().isEmpty()) {
        const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        p.setFont(font());
        if (looksDisabled(this)) {
            // Etched grey text, as a disabled classic button shows it.
            p.setPen(Qt::white);
            p.drawText(captionRect.translated(1, 1), flags, text());
            p.setPen(QColor(0xA0, 0xA0, 0xA0));
        } else {
            p.setPen(Qt::black);
        }
        p.drawText(captionRect.translated(shift), flags, text());
    }
    if (hasFocus())
        drawFocusMark(p);
}

namespace {

// Over the edge: two pixels of black around two of white, so that one of them stands out
// against any back colour, picture and surroundings.
void drawKeyboardFocusRing(QPainter &p, const QRect &r)
{
    auto ring = [&p](const QRect &outer, const QColor &colour) {
        constexpr int Width = 2;
        p.fillRect(outer.left(), outer.top(), outer.width(), Width, colour);
        p.fillRect(outer.left(), outer.bottom() - Width + 1, outer.width(), Width, colour);
        p.fillRect(outer.left(), outer.top(), Width, outer.height(), colour);
        p.fillRect(outer.right() - Width + 1, outer.top(), Width, outer.height(), colour);
    };
    ring(r, Qt::black);
    ring(r.adjusted(2, 2, -2, -2), Qt::white);
}

} // namespace

void PictureButton::drawFocusMark(QPainter &p) const
{
    if (!keyboardInUse()) {
        // The mouse's look, as it always was.
        QStyleOptionFocusRect opt;
        opt.initFrom(this);
        opt.rect = rect().adjusted(4, 4, -4, -4);
        opt.backgroundColor = backColor();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
        return;
    }
    drawKeyboardFocusRing(p, rect());
}

namespace {

bool isEnter(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

QKeyEvent spaceFor(const QKeyEvent *e)
{
    return QKeyEvent(e->type(), Qt::Key_Space, e->modifiers(), QStringLiteral(" "), e->isAutoRepeat());
}

} // namespace

void PictureButton::keyPressEvent(QKeyEvent *e)
{
    if (!isEnter(e))
        return QAbstractButton::keyPressEvent(e);
    QKeyEvent space = spaceFor(e);
    QAbstractButton::keyPressEvent(&space);
    e->setAccepted(space.isAccepted());
}

void PictureButton::keyReleaseEvent(QKeyEvent *e)
{
    if (!isEnter(e))
        return QAbstractButton::keyReleaseEvent(e);
    QKeyEvent space = spaceFor(e);
    QAbstractButton::keyReleaseEvent(&space);
    e->setAccepted(space.isAccepted());
}

// --- PictureControl

PictureControl::PictureControl(QWidget *parent)
    : QWidget(parent)
{}

void PictureControl::setPicture(const catalogue::Picture &p)
{
    picture_ = p;
    setAccessibleName(p.title());
    update();
    emit pictureChanged();
}

void PictureControl::setPressable(bool on)
{
    pressable_ = on;
    setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
}

namespace {

// A graphic, or a button with one action where the keyboard can press the picture.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(PictureControl *picture)
        : QAccessibleWidget(picture, QAccessible::Graphic)
    {}
    QAccessible::Role role() const override
    {
        return picture()->isPressable() ? QAccessible::Button : QAccessible::Graphic;
    }
    QStringList actionNames() const override
    {
        return picture()->isPressable() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction() && picture()->isPressable() && picture()->isEnabled())
            emit picture()->clicked();
    }

private:
    PictureControl *picture() const { return static_cast<PictureControl *>(widget()); }
};

QAccessibleInterface *pictureAccessibility(const QString &className, QObject *object)
{
    if (!object->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    if (className == QLatin1String("controls::PictureControl"))
        return new PictureAccessible(static_cast<PictureControl *>(w));
    if (className == QLatin1String("controls::StatusBar"))
        return statusBarAccessibility(static_cast<StatusBar *>(w));
    if (className == QLatin1String("QMdiArea"))
        return clientAreaAccessibility(w);
    if (className == QLatin1String("controls::Announcer"))
        return new QAccessibleWidget(w, QAccessible::Notification);
    // A game window is a plain widget made top-level: a window to screen readers, not a filler.
    if (className == QLatin1String("QWidget") && w->isWindow())
        return new QAccessibleWidget(w, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(pictureAccessibility);
}

void PictureControl::setStretch(bool on)
{
    stretch_ = on;
    update();
}

void PictureControl::paintEvent(QPaintEvent *)
{
    const bool marked = pressable_ && hasFocus() && keyboardInUse();
    if (picture_.isNull() && !marked)
        return;
    QPainter p(this);
    if (stretch_)
        picture_.drawStretched(p, rect());
    else
        picture_.drawStretched(p, QRect(QPoint(0, 0), units::scaled(picture_.size(), scaleOf(this))));
    if (marked)
        drawKeyboardFocusRing(p, rect());
}

void PictureControl::keyPressEvent(QKeyEvent *e)
{
    const bool press = e->key() == Qt::Key_Space || isEnter(e);
    if (!pressable_ || !press)
        return QWidget::keyPressEvent(e);
    e->accept();
    // A key held down clicks once.
    if (!e->isAutoRepeat())
        emit clicked();
}

void PictureControl::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    update();
}

void PictureControl::focusOutEvent(QFocusEvent *e)
{
    QWidget::focusOutEvent(e);
    update();
}

void PictureControl::mousePressEvent(QMouseEvent *e)
{
    e->accept();
    pressedAt_ = e->timestamp();
    // A picture acts on a click; a run of presses on it is one click.
    pressed_ = !run_.continues(*e) && e->button() == Qt::LeftButton;
}

void PictureControl::mouseReleaseEvent(QMouseEvent *e)
{
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    e->accept();
    if (click)
        emit clicked();
}

void PictureControl::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Qt sends it after the press it belongs to, which was judged already; one without that
    // press is judged as a press.
    if (e->timestamp() != pressedAt_)
        mousePressEvent(e);
    e->accept();
}

// --- Shape

Shape::Shape(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setBorder(QColor colour, int width)
{
    border_ = colour;
    borderWidth_ = width;
    update();
}

void Shape::setFill(std::optional<QColor> colour)
{
    fill_ = colour;
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (fill_)
        p.fillRect(rect(), *fill_);
    // The border lies inside the shape's rectangle.
    const int w = borderWidth_;
    p.fillRect(0, 0, width(), w, border_);
    p.fillRect(0, height() - w, width(), w, border_);
    p.fillRect(0, 0, w, height(), border_);
    p.fillRect(width() - w, 0, w, height(), border_);
}

// --- Label

Label::Label(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void Label::setText(const QString &text)
{
    QLabel::setText(text);
    if (autoSize_)
        fitToText();
}

void Label::setBackColor(std::optional<QColor> c)
{
    back_ = c;
    update();
}

void Label::setForeColor(QColor c)
{
    fore_ = c;
    update();
}

void Label::setBorder(bool on)
{
    border_ = on;
    update();
}

void Label::setAutoSize(bool on)
{
    autoSize_ = on;
    if (on)
        fitToText();
}

void Label::fitToText()
{
    // Grows or shrinks to one line of its text; the top-left corner stays.
    const int extra = border_ ? 2 : 0;
    const QSize s = fontMetrics().size(Qt::TextSingleLine | Qt::TextShowMnemonic, text());
    resize(s.width() + 2 * extra, s.height() + 2 * extra);
}

void Label::changeEvent(QEvent *e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange && autoSize_)
        fitToText();
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (back_)
        p.fillRect(rect(), *back_);
    QRect r = rect();
    if (border_) {
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    p.setFont(font());
    p.setPen(looksDisabled(this) ? QColor(0xA0, 0xA0, 0xA0) : fore_);
    if (alignment() & Qt::AlignTop)
        r.translate(0, inkBelowTop());
    p.drawText(r, int(alignment()) | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
}

int Label::inkBelowTop() const
{
    // A font whose letters reach higher than it says (the dots of i and j, the tops of k, l and
    // t) would lose their tops at the label's edge: the text goes down far enough that the
    // tallest letter keeps a pixel clear, as far as the label's height allows. The letters of the
    // alphabet as well as the text, so that every word stands on the same line.
    const QFontMetricsF metrics(font());
    const QRectF ink = metrics.tightBoundingRect(QStringLiteral("abcdefghijklmnopqrstuvwxyz") + text());
    const double above = -ink.top() - metrics.ascent();
    if (above <= 0)
        return 0;
    const double room = height() - (border_ ? 2 : 0) - metrics.ascent() - std::max(ink.bottom(), 0.0);
    return int(std::ceil(std::min(above + 1, std::max(room, 0.0))));
}

// --- Announcer

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    // Hidden with its window, so that showing the window again does not say the old message.
    window()->installEventFilter(this);
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && event->type() == QEvent::Hide)
        hide();
    return QWidget::eventFilter(watched, event);
}

void Announcer::announce(const QString &message)
{
    // Screen readers speak a notification as it appears; the same message twice is said twice.
    hide();
    setAccessibleName(message);
    show();
}

// --- Frame

Frame::Frame(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Frame::setBackColor(QColor c)
{
    back_ = c;
    update();
}

void Frame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), back_);
    // Etched edge: a shadow line with a highlight line inside it.
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    p.drawRect(rect().adjusted(0, 0, -2, -2));
    p.setPen(Qt::white);
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

// --- TextBox

TextBox::TextBox(QWidget *parent)
    : QLineEdit(parent)
{}

void TextBox::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // A line edit selects all it holds when Tab, Shift+Tab, an arrow or a shortcut brings the
    // focus, and the first key typed would then replace a child's letters.
    switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        deselect();
        end(false);
        break;
    default:
        break;
    }
}

void TextBox::setColors(std::optional<QColor> back, std::optional<QColor> fore)
{
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, back.value_or(Qt::white));
        if (group != QPalette::Disabled)
            pal.setColor(group, QPalette::Text, fore.value_or(Qt::black));
    }
    setPalette(pal);
}

} // namespace controls
