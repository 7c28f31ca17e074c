#pragma once

#include "program.h"

#include <span>

// The one place that knows every window of the program.
namespace app {

// The window the program starts with: the welcome screen.
inline constexpr const char *StartWindow = "frmmecenaat1";

// Every window class, the main window first.
std::span<const WindowClass *const> windowClasses();

// Registers a factory for every window with the owner of the windows.
void registerWindows(Program &program);

} // namespace app
