// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "program.h"
#include "shell_windows.h"

#include <span>
#include <vector>

// The one place that knows every window of the program.
namespace app {

// The window the program starts with: the welcome screen.
inline constexpr Role StartWindow = Role::WelcomeScreen;

// A window class of the program's frame and the part it plays.
struct Registration {
    Role role;
    const WindowClass *cls;
};

// The frame's window classes with their parts, the main window first.
std::span<const Registration> windows();

// The games, in the order of their buttons on the choice screen: each game's window class and
// its button there.
std::span<const shell::Game> games();

// Every window class: the frame's, then the games'.
std::vector<const WindowClass *> windowClasses();

// Registers a factory for every window with the owner of the windows.
void registerWindows(Program &program);

} // namespace app
