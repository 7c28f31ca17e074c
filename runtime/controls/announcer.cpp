// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

#include <QEvent>

namespace controls {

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

} // namespace controls
