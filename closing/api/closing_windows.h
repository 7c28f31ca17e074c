// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "farewell.h"
#include "program.h"

namespace closing {

// frminfo: the closing screen, which ends the program.
const WindowClass &closingScreen();
// The count and the scrolling text that window shows, read only: null for a window of another
// class.
const Farewell *farewellShownBy(const Form &window);

} // namespace closing
