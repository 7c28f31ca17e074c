#pragma once

#include "program.h"

namespace memory {

// frmMemory: the memory game, a window of its own above the main window.
const WindowClass &memoryGame();

} // namespace memory
