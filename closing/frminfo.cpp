#include "frminfo.h"

#include "program.h"

namespace {

constexpr def::Window Window{
    .name = "frminfo", .clientWidth = 10185, .clientHeight = 5925, .back = 0x006F6F6F};

} // namespace

const def::Window &Frminfo::definition()
{
    return Window;
}

Frminfo::Frminfo(Program &program)
    : ChildScreen(program, Window)
{}
