// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <utility>
#include <vector>

// The application-wide set-up that every process showing the program's windows does once, after
// making its QApplication: the style, the bundled fonts, accessibility and the default font.
void setUpApplication();

// A write to a connection whose other end has gone (the X server's, as the display goes) fails
// with an error instead of ending the process with SIGPIPE, so that the X library's error ends
// the program with its line and exit code 1, as a display that goes always does.
void reportBrokenConnections();

// Calls end when the system asks the program to stop (SIGTERM, SIGINT, SIGHUP), from the event
// loop, so that the program ends as closing its main window does.
void endOnTerminationSignals(std::function<void()> end);

// Qt's messages held back by a message handler of the caller's, passed on in their order.
using HeldMessages = std::vector<std::pair<QtMsgType, QString>>;
void passOn(const HeldMessages &messages);
