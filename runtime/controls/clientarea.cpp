// SPDX-License-Identifier: GPL-3.0-or-later
#include "clientarea.h"

#include <QAccessibleWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace controls {

namespace {

// Its children are the screens, as Qt's own layered pane has them (not the area's viewport and
// scroll bars, which are no part of what a child sees).
class ClientAreaAccessible : public QAccessibleWidget {
public:
    explicit ClientAreaAccessible(QMdiArea *area)
        : QAccessibleWidget(area, QAccessible::Client)
    {}
    int childCount() const override { return int(screens().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QMdiSubWindow *> list = screens();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list[index])
                                                 : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        auto *screen = child ? qobject_cast<QMdiSubWindow *>(child->object()) : nullptr;
        return screen ? int(screens().indexOf(screen)) : -1;
    }

private:
    QList<QMdiSubWindow *> screens() const { return static_cast<QMdiArea *>(widget())->subWindowList(); }
};

} // namespace

QAccessibleInterface *clientAreaAccessibility(QWidget *area)
{
    auto *mdi = qobject_cast<QMdiArea *>(area);
    return mdi ? new ClientAreaAccessible(mdi) : nullptr;
}

} // namespace controls
