// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

namespace controls {

// Says a message to screen readers without moving the keyboard focus: a notification that
// appears anew with the message as its name, on a line of messages that screen readers see as a
// status bar. Orca says a notification on a status bar as the message alone; elsewhere it says
// "melding" first. Neither takes room, input or focus, or draws anything.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget *parent);
    void announce(const QString &message);
    // The last message, as screen readers read it.
    QString message() const { return notification_->accessibleName(); }
    // What says the message: shown anew for each.
    QWidget *notification() const { return notification_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *notification_;
};

// What screen readers call the line of messages.
inline constexpr const char *AnnouncerName = "berichten";

} // namespace controls
