// SPDX-License-Identifier: GPL-3.0-or-later
#include "statusbar.h"

#include "look.h"
#include "scale.h"
#include "units.h"

#include <QAccessibleWidget>
#include <QDateTime>
#include <QPainter>
#include <QPointer>
#include <QTimerEvent>

namespace controls {

namespace {
// Panels stand two pixels apart, below a two-pixel top margin, as in the classic status bar.
constexpr int PanelGap = 2;
constexpr int TopMargin = 2;
} // namespace

// The panel keeps a reference to its bar so that a change of text can repaint it; the bar owns its
// panels.
StatusBar::Panel::Panel(StatusBar &bar, Style style, int widthTwips, const QString &text)
    : bar_(bar)
    , style_(style)
    , width_(widthTwips)
    , text_(text)
{}

void StatusBar::Panel::setText(const QString &text)
{
    // Setting the same text again costs no repaint.
    if (text == text_)
        return;
    text_ = text;
    bar_.update();
}

StatusBar::StatusBar(QWidget *parent)
    : QWidget(parent)
{
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole bar
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

StatusBar::~StatusBar() = default;

StatusBar::Panel &StatusBar::addPanel(Style style, int widthTwips, const QString &text)
{
    // Each panel is allocated on its own, so the reference returned here stays good when later
    // panels are added.
    panels_.push_back(std::unique_ptr<Panel>(new Panel(*this, style, widthTwips, text)));
    update();
    return *panels_.back();
}

// Panels are numbered from 1; a number out of range ends the program with a message naming the
// bar.
StatusBar::Panel &StatusBar::panel(int number)
{
    if (number < 1 || number > panelCount())
        qFatal("%s has no panel %d", qPrintable(objectName()), number);
    return *panels_[size_t(number - 1)];
}

// Takes an index from 0, unlike panelRect, and does not check it. The gap comes off the panel's
// right end: with edges at 100 and 200 pixels, right is 198 and the last column 197, as QRect's
// corners are inclusive, so the panel is 98 wide and columns 198 and 199 stay free.
QRect StatusBar::partPixels(int index) const
{
    // Edges from the running total in twips, so rounding does not add up along the bar.
    int leftTwips = 0;
    for (int i = 0; i < index; ++i)
        leftTwips += panels_[size_t(i)]->width();
    const double scale = scaleOf(this);
    const int left = units::twipsToPixels(leftTwips, scale);
    const int right = units::twipsToPixels(leftTwips + panels_[size_t(index)]->width(), scale) - PanelGap;
    return QRect(QPoint(left, TopMargin), QPoint(right - 1, height() - 1));
}

QRect StatusBar::panelRect(int number) const
{
    if (number < 1 || number > panelCount())
        qFatal("%s has no panel %d", qPrintable(objectName()), number);
    return partPixels(number - 1);
}

// Date and time are worked out afresh at each call and ignore the panel's stored text, so a
// repaint is enough to bring them up to date. The number counts from 1 and is not checked.
QString StatusBar::shownText(int number) const
{
    const Panel &p = *panels_[size_t(number - 1)];
    switch (p.style()) {
    case Style::Date:
        return units::shortDate(QDateTime::currentDateTime());
    case Style::Time:
        return units::shortTime(QDateTime::currentDateTime());
    case Style::Text:
        break;
    }
    return p.text();
}

QString StatusBar::spokenText(int number) const
{
    // A panel's own spoken text goes before what it shows; an empty one means there is none.
    const QString spoken = panels_[size_t(number - 1)]->spokenText();
    return spoken.isEmpty() ? shownText(number) : spoken;
}

void StatusBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), defaultFace());
    p.setFont(font());
    for (int i = 0; i < panelCount(); ++i) {
        const QRect r = partPixels(i);
        drawThinSunkenEdge(p, r);
        const QRect inside = r.adjusted(2, 1, -2, -1);
        // The clip keeps long text inside its panel and has to be undone before the next round, or
        // the next panel's edge would be clipped away.
        p.save();
        p.setClipRect(inside);
        p.setPen(Qt::black);
        p.drawText(inside, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText(i + 1));
        p.restore();
    }
}

void StatusBar::showEvent(QShowEvent *)
{
    // The date and time panels stay current while the bar is seen.
    clockTimer_.start(1000, this);
    update();
}

void StatusBar::hideEvent(QHideEvent *)
{
    clockTimer_.stop();
}

void StatusBar::timerEvent(QTimerEvent *event)
{
    // Only the clock's own ticks are handled here; other timers on the widget go to the base
    // class.
    if (event->timerId() != clockTimer_.timerId())
        return QWidget::timerEvent(event);
    for (int i = 0; i < panelCount(); ++i) {
        if (panels_[size_t(i)]->style() != Style::Text)
            update(partPixels(i));
    }
}

namespace {

// One panel: static text named by what the panel says, where the panel lies.
class PanelAccessible : public QAccessibleInterface {
public:
    PanelAccessible(StatusBar *bar, int number)
        : bar_(bar)
        , number_(number)
    {}
    bool isValid() const override { return bar_ && number_ <= bar_->panelCount(); }
    // No QObject stands behind a panel, so Qt cannot find or delete this interface through one;
    // StatusBarAccessible registers it and deletes it by id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(bar_.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? bar_->spokenText(number_) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        // panelRect ends the program on a bad number, so a panel that no longer exists has to be
        // caught first.
        if (!isValid())
            return {};
        const QRect r = bar_->panelRect(number_);
        return {bar_->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !bar_ || !bar_->isVisible();
        return s;
    }

private:
    // Becomes null when the bar is destroyed, which a screen reader's hold on this interface may
    // outlast.
    QPointer<StatusBar> bar_;
    int number_;
};

// The controls placed on the bar, then the panels that show something: an empty panel (one a
// control covers, say) would be an empty label to a screen reader.
class StatusBarAccessible : public QAccessibleWidget {
public:
    explicit StatusBarAccessible(StatusBar *bar)
        : QAccessibleWidget(bar, QAccessible::StatusBar)
    {}
    ~StatusBarAccessible() override
    {
        // The panels' interfaces belong to no object whose end would remove them, so they go with
        // the bar's.
        for (QAccessible::Id id : panels_)
            QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return QAccessibleWidget::childCount() + int(shownPanels().size()); }
    QAccessibleInterface *child(int index) const override
    {
        // Controls take the first indices and shown panels follow. With two controls and panels 1
        // and 3 shown, index 3 gives place 1 in the list, which is panel 3.
        const int controls = QAccessibleWidget::childCount();
        if (index < controls)
            return QAccessibleWidget::child(index);
        const std::vector<int> shown = shownPanels();
        const auto at = std::size_t(index - controls);
        return at < shown.size() ? panel(shown[at]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const std::vector<int> shown = shownPanels();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // Comparing pointers works because panel() hands out the same interface each time.
            if (panel(shown[i]) == child)
                return QAccessibleWidget::childCount() + int(i);
        }
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    StatusBar *bar() const { return static_cast<StatusBar *>(widget()); }
    // The numbers of the panels that say something now.
    std::vector<int> shownPanels() const
    {
        std::vector<int> shown;
        for (int number = 1; number <= bar()->panelCount(); ++number) {
            // Goes by the spoken text, so a panel that shows nothing but has words for screen
            // readers is listed.
            if (!bar()->spokenText(number).trimmed().isEmpty())
                shown.push_back(number);
        }
        return shown;
    }
    // Made when first asked for, and kept, so that a panel keeps its identity for screen readers.
    QAccessibleInterface *panel(int number) const
    {
        // Fills the list in order, so that place n - 1 belongs to panel n: asking for panel 3
        // first makes 1, 2 and 3, even if some of them are not listed as children now.
        while (int(panels_.size()) < number)
            panels_.push_back(QAccessible::registerAccessibleInterface(
                new PanelAccessible(bar(), int(panels_.size()) + 1)));
        return QAccessible::accessibleInterface(panels_[std::size_t(number - 1)]);
    }
    // Mutable because the const queries above create panels on demand.
    mutable std::vector<QAccessible::Id> panels_;
};

} // namespace

QAccessibleInterface *statusBarAccessibility(StatusBar *bar)
{
    return new StatusBarAccessible(bar);
}

} // namespace controls
