// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The program's command line: its own options, and Qt's, which are left to Qt.
namespace app {

struct Options {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    bool silent = false;
    // Every screen and game as large as fits (for an interactive whiteboard), as defined, or
    // the one or the other by the screen the program starts on. Of --groot and --normaal the
    // last one given counts.
    enum class Size { ByScreen, Large, Defined };
    Size size = Size::ByScreen;
    // The recorder for the teacher instead of the games.
    bool record = false;
    // With Refuse: the argument that is neither the program's nor Qt's.
    std::string refused;
};

Options readOptions(int argc, const char *const *argv);

// The usage, in Dutch and English, as --help prints it; the manual page is made from it.
extern const char Help[];

} // namespace app
