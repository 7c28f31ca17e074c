/*
 * Describes the memory game's window in one constant table; the constructor hands it to GameWindow
 * and definition() returns the same object by reference, which stays valid for the whole program.
 */
#include "frmmemory.h"

#include "program.h"

namespace {

constexpr def::Window Window{.name = "frmMemory",
                             .caption = "ZOEK DE TWEE GELIJKE FIGUREN",
                             .icon = "icoon_programma",
                             .clientWidth = 5460,
                             .clientHeight = 6855,
                             .back = 0x00008000,
                             .font = {"Century Gothic", 8.25, false}};

} // namespace

const def::Window &FrmMemory::definition()
{
    return Window;
}

FrmMemory::FrmMemory(Program &program)
    : GameWindow(program, Window)
{}
