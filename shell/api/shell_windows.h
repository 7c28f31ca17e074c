// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "program.h"

// The program's frame and its first two screens.
namespace shell {

// MDIForm2: the main window, which holds the child screens and carries the menu.
const WindowClass &mainWindow();
// frmmecenaat1: the welcome screen, the program's start window.
const WindowClass &welcomeScreen();
// frmSplash: the choice screen, the way to the games and the closing screen.
const WindowClass &choiceScreen();

} // namespace shell
