// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows.h"

#include "closing_windows.h"
#include "memory_windows.h"
#include "shell_windows.h"
#include "wordgame_windows.h"

#include <array>

namespace app {

// Keeps the program's window classes in two fixed lists, the frame's with their roles and the
// games' with their buttons, from which the other functions work. The choice screen is made from
// the list of games, so a game added here reaches that screen and the registration without another
// change. Both lists are made on first call and last until the program ends, which keeps the spans
// handed out valid.
std::span<const shell::Game> games()
{
    // A game's window class, and its button on the choice screen: name, caption, picture, place
    // in the screen's frame (twips) and tab index.
    static const std::array list{
        shell::Game{&wordgame::wordGame(), "cmdplus", "woord", "beeld_sint", {600, 1560, 975, 975}, 2},
        shell::Game{&memory::memoryGame(), "cmdmin", "memo", "beeld_zak", {2040, 1560, 975, 975}, 3},
    };
    return list;
}

std::span<const Registration> windows()
{
    static const std::array list{Registration{Role::MainWindow, &shell::mainWindow()},
                                 Registration{Role::WelcomeScreen, &shell::welcomeScreen()},
                                 Registration{Role::ChoiceScreen, &shell::choiceScreen(games())},
                                 Registration{Role::ClosingScreen, &closing::closingScreen()}};
    return list;
}

std::vector<const WindowClass *> windowClasses()
{
    std::vector<const WindowClass *> all;
    for (const Registration &w : windows())
        all.push_back(w.cls);
    for (const shell::Game &game : games())
        all.push_back(game.window);
    return all;
}

void registerWindows(Program &program)
{
    for (const Registration &w : windows())
        program.registerWindow(w.role, *w.cls);
    // A game has no Role, so it is registered by its class alone.
    for (const shell::Game &game : games())
        program.registerWindow(*game.window);
}

} // namespace app
