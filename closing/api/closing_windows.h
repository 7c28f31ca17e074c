#pragma once

#include "program.h"

namespace closing {

// frminfo: the closing screen, which ends the program.
const WindowClass &closingScreen();

} // namespace closing
