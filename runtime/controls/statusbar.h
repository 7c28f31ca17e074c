// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowdef.h"

#include <QBasicTimer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QAccessibleInterface;

namespace controls {

// A status bar of panels, each with a style (text, date or time), a width in twips, a text
// and a tag. Panels are numbered from 1.
class StatusBar : public QWidget {
    Q_OBJECT
public:
    using Style = def::PanelStyle;

    class Panel {
    public:
        Style style() const { return style_; }
        int width() const { return width_; }
        QString text() const { return text_; }
        void setText(const QString &text);
        QString tag() const { return tag_; }
        void setTag(const QString &tag) { tag_ = tag; }
        // What screen readers read of the panel in place of what it shows, for a panel that
        // shows a part of its message at a time (one that scrolls); empty: what it shows.
        QString spokenText() const { return spoken_; }
        void setSpokenText(const QString &text) { spoken_ = text; }

    private:
        friend class StatusBar;
        Panel(StatusBar &bar, Style style, int widthTwips, const QString &text);
        StatusBar &bar_;
        Style style_;
        int width_;
        QString text_;
        QString tag_;
        QString spoken_;
    };

    explicit StatusBar(QWidget *parent = nullptr);
    ~StatusBar() override;

    Panel &addPanel(Style style, int widthTwips, const QString &text = {});
    Panel &panel(int number);
    int panelCount() const { return int(panels_.size()); }

    // Where panel number lies, in pixels from the status bar's top-left corner.
    QRect panelRect(int number) const;
    // What panel number shows: its text, or the machine's date or time.
    QString shownText(int number) const;
    // What screen readers read of panel number: its spoken text, else what it shows.
    QString spokenText(int number) const;

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;
    void timerEvent(QTimerEvent *event) override;

private:
    QRect partPixels(int index) const;
    std::vector<std::unique_ptr<Panel>> panels_;
    QBasicTimer clockTimer_;
};

// What screen readers see of a status bar: a status bar whose panels are texts, each named by
// its spoken text, after the controls placed on it (a progress bar); a panel that says nothing is
// left out.
QAccessibleInterface *statusBarAccessibility(StatusBar *bar);

} // namespace controls
