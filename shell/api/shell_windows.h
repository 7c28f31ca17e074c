// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "program.h"
#include "windowdef.h"

#include <span>

// The program's frame and its first two screens.
namespace shell {

// A game as the choice screen offers it: the window class it opens and its button there, a
// picture button with a caption below its picture, placed in twips in the screen's frame.
struct Game {
    const WindowClass *window;
    const char *button; // the button's name in the choice screen's definition
    const char *caption;
    const char *picture;
    def::Twips place;
    int tab;
};

// MDIForm2: the main window, which holds the child screens and carries the menu.
const WindowClass &mainWindow();
// frmmecenaat1: the welcome screen, the program's start window.
const WindowClass &welcomeScreen();
// frmSplash: the choice screen, the way to the games and the closing screen, with a button for
// each of the games. The program has one list of games; a second, other list ends the program.
const WindowClass &choiceScreen(std::span<const Game> games);

} // namespace shell
