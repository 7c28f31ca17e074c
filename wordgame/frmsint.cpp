#include "frmsint.h"

#include "program.h"

namespace {

constexpr def::Window Window{.name = "frmsint",
                             .caption = "Sinterklaas ",
                             .icon = "icoon_programma",
                             .clientWidth = 12120,
                             .clientHeight = 7935,
                             .back = 0x00C0FFFF,
                             .font = {"Century Gothic", 14.25, true}};

} // namespace

const def::Window &Frmsint::definition()
{
    return Window;
}

Frmsint::Frmsint(Program &program)
    : GameWindow(program, Window)
{}
