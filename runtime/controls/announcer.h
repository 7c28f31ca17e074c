// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

namespace controls {

// Says a message to screen readers without moving the keyboard focus: a notification that
// appears anew with the message as its name. It takes no room, input or focus, and draws nothing.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget *parent);
    void announce(const QString &message);
    // The last message, as screen readers read it.
    QString message() const { return accessibleName(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace controls
