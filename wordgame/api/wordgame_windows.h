// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "program.h"

namespace wordgame {

// frmsint: the word game, a window of its own above the main window.
const WindowClass &wordGame();

} // namespace wordgame
