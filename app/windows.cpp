#include "windows.h"

#include "closing_windows.h"
#include "memory_windows.h"
#include "shell_windows.h"
#include "wordgame_windows.h"

#include <array>

namespace app {

std::span<const WindowClass *const> windowClasses()
{
    static const std::array classes{&shell::mainWindow(),   &shell::welcomeScreen(),
                                    &shell::choiceScreen(), &wordgame::wordGame(),
                                    &memory::memoryGame(),  &closing::closingScreen()};
    return classes;
}

void registerWindows(Program &program)
{
    const auto classes = windowClasses();
    program.registerMainWindow(*classes.front());
    for (const WindowClass *cls : classes.subspan(1))
        program.registerWindow(*cls);
}

} // namespace app
