// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "announcer.h"
#include "clientarea.h"
#include "picturecontrol.h"
#include "statusbar.h"
#include "textbox.h"

#include <QAccessibleWidget>

namespace controls {

namespace {

// A graphic, or a button with one action where the keyboard can press the picture.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(PictureControl *picture)
        : QAccessibleWidget(picture, QAccessible::Graphic)
    {}
    QAccessible::Role role() const override
    {
        // Worked out at each query, so a later setPressable changes the role without a new
        // interface; the Graphic given to the base class does not decide it.
        return picture()->isPressable() ? QAccessible::Button : QAccessible::Graphic;
    }
    QStringList actionNames() const override
    {
        return picture()->isPressable() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString &action) override
    {
        // Tested again here because a caller can ask for an action that actionNames does not list.
        // The signal is emitted directly, so no mouse press or release is involved.
        if (action == pressAction() && picture()->isPressable() && picture()->isEnabled())
            emit picture()->clicked();
    }

private:
    PictureControl *picture() const { return static_cast<PictureControl *>(widget()); }
};

// Qt calls this with the object's own class name first, then with each base class's in turn until
// an interface comes back. A Frame thus arrives as "controls::Frame", then as "QWidget".
QAccessibleInterface *pictureAccessibility(const QString &className, QObject *object)
{
    if (!object->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    // The name has to include the namespace, as the meta-object gives it; the match is what makes
    // the cast valid.
    if (className == QLatin1String("controls::PictureControl"))
        return new PictureAccessible(static_cast<PictureControl *>(w));
    if (className == QLatin1String("controls::StatusBar"))
        return statusBarAccessibility(static_cast<StatusBar *>(w));
    if (className == QLatin1String("controls::TextBox"))
        return textBoxAccessibility(static_cast<TextBox *>(w));
    if (className == QLatin1String("QMdiArea"))
        return clientAreaAccessibility(w);
    if (className == QLatin1String("controls::Announcer"))
        return new QAccessibleWidget(w, QAccessible::StatusBar);
    if (className == QLatin1String("QWidget") && qobject_cast<Announcer *>(w->parentWidget()))
        return new QAccessibleWidget(w, QAccessible::Notification);
    // A game window is a plain widget made top-level: a window to screen readers, not a filler.
    if (className == QLatin1String("QWidget") && w->isWindow())
        return new QAccessibleWidget(w, QAccessible::Window);
    // Null leaves the object to the next base class name or to Qt's own interfaces.
    return nullptr;
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(pictureAccessibility);
}

} // namespace controls
