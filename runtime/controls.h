// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointF>
#include <QWidget>

#include <optional>

// The controls the window definitions use that Qt lacks or draws differently. They paint with
// their own colours, so a window disabled by the program keeps its look; only a control that
// was itself disabled looks disabled.

namespace controls {

// The classic face colour of buttons and labels that state no colour of their own.
QColor defaultFace();

// A one-pixel sunken edge inside r: shadow top and left, highlight bottom and right.
void drawThinSunkenEdge(QPainter &p, const QRect &r);

// True when the widget itself, or a container up to its window, was disabled explicitly.
// A disabled window does not count: it ignores input but keeps its look.
bool looksDisabled(const QWidget *w);

// Where a control stands, in twips from its container, as its definition or a handler since
// put it. Its pixels follow the scale of the window it stands on: 1 where the window fits on its
// screen, less where it had to be made smaller to fit.
QRect twipsGeometry(const QWidget *w);
void setTwipsGeometry(QWidget *w, const QRect &twips);
void setTwipsLeft(QWidget *w, int left);
// A control's font as its definition gives it: the family and weight of f, at points.
void setDefinedFont(QWidget *w, QFont f, double points);
// The scale of the window a control stands on, and the twips one of its pixels stands for.
double scaleOf(const QWidget *w);
double twipsPerPixel(const QWidget *w);
// Shows a client area and every control on it at a scale: places, sizes, fonts and pictures
// together. The client area's own size is its window's business.
void applyScale(QWidget *client, double scale);

// Presses that follow one another, each within the desktop's double-click interval (at least half
// a second, the classic desktop's, which young children need) and distance of the press before,
// form a run: a double-click, or an impatient child's run of clicks. A press from a touch screen
// has a finger's distance (runDistance).
class PressRun {
public:
    // Takes a press and tells whether it goes on from the presses before it.
    bool continues(const QMouseEvent &press);
    void forget() { valid_ = false; }

private:
    bool valid_ = false;
    quint64 at_ = 0;
    QPointF where_;
    Qt::MouseButton button_ = Qt::NoButton;
};

// How far apart, in logical pixels, two presses of a run may lie: the desktop's double-click
// distance for a mouse; for a finger on a touch screen at least the desktop's double-tap distance
// and 4 mm on the screen (24 pixels where the screen's size is unknown).
double runDistance(const QMouseEvent &press);

// Picture button: back colour, picture centred at natural size and clipped, caption at the bottom.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget *parent = nullptr);

    void setBackColor(std::optional<QColor> c);
    QColor backColor() const;
    void setPicture(const catalogue::Picture &p);
    const catalogue::Picture &picture() const { return picture_; }
    QString tag() const { return tag_; }
    void setTag(const QString &t);
    // Copies what a new element of a control array takes from element 0.
    void copyLookFrom(const PictureButton &other);

    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent *) override;
    // Enter and keypad Enter press the button as Space does.
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    void nameForScreenReaders();
    void drawFocusMark(QPainter &p) const;
    std::optional<QColor> back_;
    catalogue::Picture picture_;
    QString tag_;
};

// Picture control: at natural size from its top-left corner, or stretched to fill it. Screen
// readers see it as a graphic named after what its picture shows (setPicture sets that name).
class PictureControl : public QWidget {
    Q_OBJECT
public:
    explicit PictureControl(QWidget *parent = nullptr);

    void setPicture(const catalogue::Picture &p);
    const catalogue::Picture &picture() const { return picture_; }
    void setStretch(bool on);
    bool stretch() const { return stretch_; }
    // A picture the keyboard can press: it takes the focus by Tab, never by a click (so a mouse
    // user sees no mark), Space and Enter click it as the mouse does, it shows the strong focus
    // mark, and screen readers see a button.
    void setPressable(bool on);
    bool isPressable() const { return pressable_; }

signals:
    void clicked();
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    // A press that goes on a run of presses is no click: a run acts once, and a picture has no
    // double-click handler.
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    catalogue::Picture picture_;
    bool stretch_ = false;
    bool pressable_ = false;
    bool pressed_ = false;
    PressRun run_;
    // The time of the last press taken, so that the double-click event that follows a press is
    // not taken as a press of its own.
    quint64 pressedAt_ = 0;
};

// Rectangle shape: a border of a colour and width, inside transparent or filled. Takes no clicks.
class Shape : public QWidget {
    Q_OBJECT
public:
    explicit Shape(QWidget *parent = nullptr);
    void setBorder(QColor colour, int width);
    void setFill(std::optional<QColor> colour);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor border_ = Qt::black;
    int borderWidth_ = 1;
    std::optional<QColor> fill_;
};

// Label with back colour, alignment, a thin border and auto-size. Stays a QLabel so that
// assistive technology reads its text.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);

    void setText(const QString &text);          // hides QLabel::setText: auto-size follows the caption
    void setBackColor(std::optional<QColor> c); // none: transparent back
    void setForeColor(QColor c);
    void setBorder(bool on);
    void setAutoSize(bool on);
    bool autoSize() const { return autoSize_; }

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    void fitToText();
    // How far the text is moved down from the top, so that no letter is cut there.
    int inkBelowTop() const;
    std::optional<QColor> back_;
    QColor fore_ = Qt::black;
    bool border_ = false;
    bool autoSize_ = false;
};

// Lets assistive technology see picture controls as graphics (or buttons, where the keyboard can
// press them), game windows as windows and the main window's client area as a filler.
void installAccessibility();

// Buttons show a strong focus mark while the keyboard is in use (a key was the last input),
// and the style's faint one, as before, while the mouse is. Watches the input to tell.
void installFocusMarks();
bool keyboardInUse();

// Says a message to screen readers without moving the keyboard focus: a notification that
// appears anew with the message as its name. It takes no room, input or focus, and draws nothing.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget *parent);
    void announce(const QString &message);
    // The last message, as screen readers read it.
    QString message() const { return accessibleName(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Frame: a container with a back colour and an etched edge.
class Frame : public QWidget {
    Q_OBJECT
public:
    explicit Frame(QWidget *parent = nullptr);
    void setBackColor(QColor c);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor back_ = defaultFace();
};

// Single-line text box with its own colours. Entered by a key it keeps what it holds: the cursor
// goes to the end with nothing selected, so that the next key adds to the text.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);
    void setColors(std::optional<QColor> back, std::optional<QColor> fore);

protected:
    void focusInEvent(QFocusEvent *e) override;
};

} // namespace controls
