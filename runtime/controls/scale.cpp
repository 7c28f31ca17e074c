// SPDX-License-Identifier: GPL-3.0-or-later
#include "scale.h"

#include "label.h"
#include "units.h"

#include <QVariant>
#include <QWidget>

namespace controls {

namespace {
// Dynamic properties: a control's place in twips and its font's points, and a client area's scale.
constexpr char TwipsProperty[] = "twips";
constexpr char PointsProperty[] = "points";
constexpr char ScaleProperty[] = "scale";

void placeAtScale(QWidget *w, const QRect &twips, double scale)
{
    // Always worked out from the stored twips, never from the present pixels, so going from scale
    // to scale gathers no rounding error.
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
    // The points are kept because the pixel size set below holds for one scale only; applyScale
    // starts again from them.
    w->setProperty(PointsProperty, points);
    f.setPixelSize(units::pointsToPixels(points, scaleOf(w)));
    w->setFont(f);
}

void copyPlaceAndFont(const QWidget &from, QWidget &to)
{
    // A property that from lacks stays unset on the copy, and applyScale then skips it. The pixels
    // are copied as they are, so they fit only where both stand at the same scale.
    to.setProperty(TwipsProperty, from.property(TwipsProperty));
    to.setProperty(PointsProperty, from.property(PointsProperty));
    to.setGeometry(from.geometry());
    to.setFont(from.font());
}

double scaleOf(const QWidget *w)
{
    // Starts at w itself, so a client area finds its own scale and a control the nearest one above
    // it.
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
    // Must be set before the loop: setDefinedFont looks the scale up through scaleOf, which climbs
    // to this property.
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
        // Also for widgets with neither property, whose painting may depend on the scale.
        w->update();
    }
}

} // namespace controls
