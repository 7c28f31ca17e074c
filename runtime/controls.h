#pragma once

#include "catalogue.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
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

private:
    void nameForScreenReaders();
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

signals:
    void clicked();
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    catalogue::Picture picture_;
    bool stretch_ = false;
    bool pressed_ = false;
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

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void fitToText();
    std::optional<QColor> back_;
    QColor fore_ = Qt::black;
    bool border_ = false;
    bool autoSize_ = false;
};

// Lets assistive technology see picture controls as graphics and game windows as windows.
void installAccessibility();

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

// Single-line text box with its own colours.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);
    void setColors(std::optional<QColor> back, std::optional<QColor> fore);
};

} // namespace controls
