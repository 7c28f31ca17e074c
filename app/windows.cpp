// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows.h"

#include "closing_windows.h"
#include "memory_windows.h"
#include "shell_windows.h"
#include "wordgame_windows.h"

#include <array>

namespace app {

// Ties the program's roles to the window classes that play them and hands the pairs to a Program.
// windows() holds the list and registerWindows walks it, so a new window needs only an entry here.
std::span<const Registration> windows()
{
    // Static because the returned span merely points into the array, which must outlive the call.
    static const std::array list{Registration{Role::MainWindow, &shell::mainWindow()},
                                 Registration{Role::WelcomeScreen, &shell::welcomeScreen()},
                                 Registration{Role::ChoiceScreen, &shell::choiceScreen()},
                                 Registration{Role::WordGame, &wordgame::wordGame()},
                                 Registration{Role::MemoryGame, &memory::memoryGame()},
                                 Registration{Role::ClosingScreen, &closing::closingScreen()}};
    return list;
}

void registerWindows(Program &program)
{
    for (const Registration &w : windows())
        program.registerWindow(w.role, *w.cls);
}

} // namespace app
