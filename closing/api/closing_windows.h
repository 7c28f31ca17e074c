// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "program.h"

namespace closing {

// The closing screen's timer ticks every TickMs; the progress bar fills one step a tick up to
// LastTick, and the tick after it ends the program (151 x 75 ms: 11.3 s).
inline constexpr int TickMs = 75;
inline constexpr int LastTick = 150;

// frminfo: the closing screen, which ends the program.
const WindowClass &closingScreen();

} // namespace closing
