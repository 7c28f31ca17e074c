// SPDX-License-Identifier: GPL-3.0-or-later
#include "choicescreen.h"

#include "shell_windows.h"

#include <array>

using def::Align;
using def::Kind;

namespace {

constexpr std::array Controls{
    def::Control{.name = "Frame1",
                 .kind = Kind::Frame,
                 .geometry = {360, 240, 7320, 4170},
                 .back = 0x00FFFFFF,
                 .tab = 0},
    def::Control{.name = "Command1",
                 .kind = Kind::PictureButton,
                 .container = "Frame1",
                 .picture = "icoon_stop",
                 .geometry = {3360, 1560, 975, 975},
                 .back = 0x00000080,
                 .tab = 4,
                 .pressable = true},
    def::Control{.name = "cmdmin",
                 .kind = Kind::PictureButton,
                 .container = "Frame1",
                 .caption = "memo",
                 .picture = "beeld_zak",
                 .geometry = {2040, 1560, 975, 975},
                 .font = {"MS Sans Serif", 13.5, true},
                 .tab = 3,
                 .pressable = true},
    def::Control{.name = "cmdplus",
                 .kind = Kind::PictureButton,
                 .container = "Frame1",
                 .caption = "woord",
                 .picture = "beeld_sint",
                 .geometry = {600, 1560, 975, 975},
                 .font = {"MS Sans Serif", 13.5, true},
                 .tab = 2,
                 .pressable = true},
    def::Control{.name = "lblProductName",
                 .kind = Kind::Label,
                 .container = "Frame1",
                 .caption = "kies hier",
                 .geometry = {360, 480, 4095, 765},
                 .back = 0x000000FF,
                 .fore = 0x00FFFFFF,
                 .font = {"Arial", 32.25, true},
                 .tab = 1,
                 .align = Align::Centre,
                 .autoSize = true},
    def::Control{.name = "imgLogo",
                 .kind = Kind::Picture,
                 .container = "Frame1",
                 .picture = "beeld_bord",
                 .geometry = {120, 120, 6975, 3825},
                 .stretch = true},
};

constexpr def::Window Window{.name = "frmSplash",
                             .clientWidth = 8085,
                             .clientHeight = 4695,
                             .back = 0x00C00000,
                             .controls = Controls,
                             .spoken = "Kies hier"};

} // namespace

ChoiceScreen::ChoiceScreen(WindowHost &program)
    : ChildScreen(program, Window)
{
    onPress(controls_, "Command1", &ChoiceScreen::showClosingScreen);
    onPress(controls_, "cmdmin", &ChoiceScreen::openMemoryGame);
    onPress(controls_, "cmdplus", &ChoiceScreen::openWordGame);
}

void ChoiceScreen::onFirstShow()
{
    centreOnScreen();
}

void ChoiceScreen::openWordGame()
{
    program().openGame(Role::WordGame);
}

void ChoiceScreen::openMemoryGame()
{
    program().openGame(Role::MemoryGame);
}

void ChoiceScreen::showClosingScreen()
{
    // The choice screen stays behind it until the program ends.
    program().showClosingScreen();
}

namespace shell {

const WindowClass &choiceScreen()
{
    static const WindowClass cls = windowClassOf<ChoiceScreen>(Window.name, &Window);
    return cls;
}

} // namespace shell
