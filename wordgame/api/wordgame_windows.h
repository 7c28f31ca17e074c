// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "program.h"
#include "turn.h"

namespace wordgame {

// frmsint: the word game, a window of its own above the main window.
const WindowClass &wordGame();
// The turn that window shows, read only: null for a window of another class.
const Turn *turnShownBy(const Form &window);

} // namespace wordgame
