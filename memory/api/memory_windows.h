// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "program.h"

namespace memory {

// frmMemory: the memory game, a window of its own above the main window.
const WindowClass &memoryGame();

} // namespace memory
