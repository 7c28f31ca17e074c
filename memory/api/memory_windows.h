// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game.h"
#include "program.h"

namespace memory {

// frmMemory: the memory game, a window of its own above the main window.
const WindowClass &memoryGame();
// The rules of the game that window shows, read only: null for a window of another class.
const Game *gameShownBy(const Form &window);

} // namespace memory
