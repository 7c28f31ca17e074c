// SPDX-License-Identifier: GPL-3.0-or-later
#include "builder.h"

#include "controls.h"
#include "fonts.h"
#include "progressbar.h"
#include "statusbar.h"
#include "units.h"

#include <algorithm>
#include <vector>

using namespace controls;

namespace {
// Turns a window's table of control rows into live Qt widgets. build makes one widget per row in
// listed order, finds its container among those already built, applies the row's settings and
// records the widget under its name and index. Stacking and tab order follow once every widget
// exists, since both compare rows with one another. Later lookups use the same name and index, and
// a mismatch between table and program ends the process.
double pointsOf(const def::Font &font)
{
    return font.points > 0 ? font.points : 8.25;
}
} // namespace

QFont fontFor(const def::Font &font)
{
    const QString family = QString::fromLatin1(font.family ? font.family : "MS Sans Serif");
    QFont f(standInFor(family));
    // A size in pixels keeps Qt from converting points by the screen's own resolution.
    f.setPixelSize(units::pointsToPixels(pointsOf(font)));
    f.setBold(font.bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QWidget *BuiltControls::widget(const QString &name, int index) const
{
    // An unknown key gives null, which build relies on to notice a container that is not built
    // yet.
    return byKey_.value(key(name, index));
}

void BuiltControls::failBinding(const QString &name, int index, const char *type) const
{
    // A table and its window's members disagree: a fault of the program, in every build.
    qFatal("%s: no control %s of type %s in its definition", qPrintable(window_),
           qPrintable(key(name, index)), type);
}

namespace {

std::optional<QColor> colour(std::optional<quint32> bgr)
{
    // No colour stays no colour, so each caller picks its own default or passes the absence on.
    if (!bgr)
        return std::nullopt;
    return units::fromBgr(*bgr);
}

Qt::Alignment alignmentOf(def::Align a)
{
    switch (a) {
    case def::Align::Centre:
        return Qt::AlignHCenter | Qt::AlignTop;
    case def::Align::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case def::Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

bool hasFont(def::Kind k)
{
    // Keep this in step with create: these are the kinds it gives a font.
    return k == def::Kind::Button || k == def::Kind::PictureButton || k == def::Kind::Label ||
           k == def::Kind::TextBox || k == def::Kind::StatusBar;
}

QWidget *create(const def::Control &c, QWidget *parent, const QFont &windowFont)
{
    // A row's font counts only if it names a family; otherwise its size and weight are ignored
    // too. applyRow chooses the point size by the same test, and the two must agree.
    const QFont font = c.font.family ? fontFor(c.font) : windowFont;
    const QString caption = QString::fromUtf8(c.caption ? c.caption : "");
    const auto picture =
        c.picture ? catalogue::Picture::lookup(QString::fromLatin1(c.picture)) : catalogue::Picture();
    switch (c.kind) {
    case def::Kind::Frame: {
        auto *w = new Frame(parent);
        w->setBackColor(colour(c.back).value_or(defaultFace()));
        return w;
    }
    case def::Kind::Button:
    case def::Kind::PictureButton: {
        auto *w = new PictureButton(parent);
        w->setFont(font);
        w->setBackColor(colour(c.back));
        w->setText(caption);
        w->setPicture(picture);
        w->setTag(QString::fromUtf8(c.tag ? c.tag : ""));
        return w;
    }
    case def::Kind::Label: {
        auto *w = new Label(parent);
        w->setFont(font);
        w->setAlignment(alignmentOf(c.align));
        // Transparent wins over a stated back colour; an opaque label without one gets the default
        // face.
        w->setBackColor(c.transparent ? std::optional<QColor>() : colour(c.back).value_or(defaultFace()));
        w->setForeColor(colour(c.fore).value_or(Qt::black));
        w->setBorder(c.border);
        w->setText(caption);
        return w;
    }
    case def::Kind::TextBox: {
        auto *w = new TextBox(parent);
        w->setFont(font);
        w->setColors(colour(c.back), colour(c.fore));
        // alignmentOf does not serve here: it aligns to the top, while a text box centres its line
        // vertically.
        w->setAlignment(c.align == def::Align::Centre  ? Qt::AlignCenter
                        : c.align == def::Align::Right ? (Qt::AlignRight | Qt::AlignVCenter)
                                                       : (Qt::AlignLeft | Qt::AlignVCenter));
        if (c.maxLength > 0)
            w->setMaxLength(c.maxLength);
        w->setText(caption);
        return w;
    }
    case def::Kind::Picture: {
        auto *w = new PictureControl(parent);
        w->setPicture(picture);
        w->setStretch(c.stretch);
        return w;
    }
    case def::Kind::Shape: {
        auto *w = new Shape(parent);
        w->setBorder(colour(c.borderColor).value_or(Qt::black), c.borderWidth);
        w->setFill(colour(c.fill));
        return w;
    }
    case def::Kind::StatusBar: {
        auto *w = new StatusBar(parent);
        w->setFont(font);
        for (const def::Panel &p : c.panels)
            w->addPanel(p.style, p.width, QString::fromUtf8(p.text));
        return w;
    }
    case def::Kind::ProgressBar: {
        auto *w = new ProgressBar(parent);
        w->setRange(0, 100);
        w->setValue(0.0f);
        return w;
    }
    }
    qFatal("%s: unknown kind of control", c.name);
}

} // namespace

namespace {

// A control as built: its row in the definition and its widget.
struct Placed {
    const def::Control *c;
    QWidget *w;
};

// Names the widget after its row, places it, and sets what the row says of focus, size,
// enabled state and visibility.
void applyRow(QWidget *w, const def::Control &c, const def::Window &window)
{
    // Records the size in points, which create's pixel font does not carry. A row of 10 points
    // without a family, in a window of 12, gets 12.
    if (hasFont(c.kind))
        setDefinedFont(w, w->font(), pointsOf(c.font.family ? c.font : window.font));
    w->setObjectName(QString::fromLatin1(c.name));
    if (c.index >= 0)
        w->setProperty("index", c.index);
    if (c.tab >= 0)
        w->setProperty("tabIndex", c.tab);
    setTwipsGeometry(w, QRect(c.geometry.left, c.geometry.top, c.geometry.width, c.geometry.height));
    // Comes after font, caption and geometry are set, as the fitted size depends on them. The cast
    // is unchecked, so only a Label row may ask for auto-size.
    if (c.autoSize)
        static_cast<Label *>(w)->setAutoSize(true);
    if (c.spoken)
        w->setAccessibleName(QString::fromUtf8(c.spoken));
    // Labels and frames stay out of the tab chain even with a tab index; orderTabs goes by this
    // policy.
    if (c.tab < 0 || c.kind == def::Kind::Label || c.kind == def::Kind::Frame)
        w->setFocusPolicy(Qt::NoFocus);
    w->setEnabled(c.enabled);
    // An explicit hide outlasts the showing of the parent, so such a control stays hidden when its
    // window appears.
    w->setVisible(c.visible);
}

// In each container the first-listed control is on top, and the upper layer (buttons, frames,
// text boxes) lies above the lower one. Raising from the back to the front leaves exactly that
// order.
void stack(const std::vector<Placed> &placed)
{
    // Rows button A, label B, button C, label D are raised as D, B, then C, A, which leaves A on
    // top. raise only moves a widget among its siblings, so one list serves all containers.
    for (bool upper : {false, true}) {
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
            if (def::liesInUpperLayer(it->c->kind) == upper)
                it->w->raise();
        }
    }
}

// The keyboard goes from control to control by the definitions' tab index.
void orderTabs(const std::vector<Placed> &placed)
{
    std::vector<const Placed *> focusable;
    for (const Placed &p : placed) {
        if (p.w->focusPolicy() != Qt::NoFocus)
            focusable.push_back(&p);
    }
    // Stable, so rows with equal tab indexes keep their listed order.
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](const Placed *a, const Placed *b) { return a->c->tab < b->c->tab; });
    // Each call links one neighbouring pair, so the pairs must run from first to last.
    for (size_t i = 1; i < focusable.size(); ++i)
        QWidget::setTabOrder(focusable[i - 1]->w, focusable[i]->w);
}

} // namespace

BuiltControls BuiltControls::build(QWidget *client, const def::Window &window)
{
    BuiltControls built;
    built.window_ = QString::fromLatin1(window.name);
    const QFont windowFont = fontFor(window.font);
    setDefinedFont(client, windowFont, pointsOf(window.font));

    std::vector<Placed> placed;
    for (const def::Control &c : window.controls) {
        QWidget *container =
            c.container ? built.widget(QString::fromLatin1(c.container), c.containerIndex) : client;
        if (!container)
            qFatal("%s: %s stands in %s, which is not listed before it", window.name, c.name, c.container);
        QWidget *w = create(c, container, windowFont);
        applyRow(w, c, window);
        built.byKey_.insert(key(QString::fromLatin1(c.name), c.index), w);
        // Keeps the address of the row itself, so the loop must go through the rows by reference.
        placed.push_back({&c, w});
    }
    stack(placed);
    orderTabs(placed);
    return built;
}
