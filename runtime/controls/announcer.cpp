// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

#include <QEvent>

namespace controls {

namespace {

void keepOutOfTheWay(QWidget *w)
{
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setFocusPolicy(Qt::NoFocus);
    w->setGeometry(0, 0, 0, 0);
}

} // namespace

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
    , notification_(new QWidget(this))
{
    keepOutOfTheWay(this);
    keepOutOfTheWay(notification_);
    setAccessibleName(QString::fromUtf8(AnnouncerName));
    notification_->hide();
    show();
    // Hidden with its window, so that showing the window again does not say the old message.
    window()->installEventFilter(this);
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && event->type() == QEvent::Hide)
        notification_->hide();
    return QWidget::eventFilter(watched, event);
}

void Announcer::announce(const QString &message)
{
    // Screen readers speak a notification as it appears; the same message twice is said twice.
    notification_->hide();
    notification_->setAccessibleName(message);
    notification_->show();
}

} // namespace controls
