// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "program.h"

#include <span>

// The one place that knows every window of the program.
namespace app {

// The window the program starts with: the welcome screen.
inline constexpr Role StartWindow = Role::WelcomeScreen;

// A window class and the part it plays.
struct Registration {
    Role role;
    const WindowClass *cls;
};

// Every window class with its part, the main window first.
std::span<const Registration> windows();

// Registers a factory for every window with the owner of the windows.
void registerWindows(Program &program);

} // namespace app
