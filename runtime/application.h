#pragma once

#include <functional>

// The application-wide set-up that every process showing the program's windows does once, after
// making its QApplication: the style, the bundled fonts, accessibility and the default font.
void setUpApplication();

// Calls end when the system asks the program to stop (SIGTERM, SIGINT, SIGHUP), from the event
// loop, so that the program ends as closing its main window does.
void endOnTerminationSignals(std::function<void()> end);
