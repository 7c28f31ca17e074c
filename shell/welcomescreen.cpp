// SPDX-License-Identifier: GPL-3.0-or-later
#include "welcomescreen.h"

#include "shell_windows.h"

#include <array>

using def::Align;
using def::Kind;

namespace {

// Describes the start screen as a constant table and puts a small class behind it. The table lists
// one large frame and, inside it, the start button, pictures, labels and a shape; Window wraps it
// with size, icon and spoken name. WelcomeScreen hands Window to its base class, then finds its
// frame and button again by their names in the table. Showing and activation both end in
// showCentred, and a press on the button goes through start to the choice screen. Colours are
// written blue-green-red, so 0x00C0FFFF is red 255, green 255 and blue 192.
constexpr quint32 Navy = 0x00800000;
constexpr quint32 White = 0x00FFFFFF;
constexpr quint32 LightYellow = 0x00C0FFFF;

// Frame1 has to stay first: the controls below name it, with index 1, as their container, and the
// definition test refuses a container listed later. The shape and the two navy labels under it
// overlap by 15 units, which leaves no gap: 720 + 4215 = 4935 against a top of 4920, and 4920 +
// 615 = 5535 against 5520.
constexpr std::array Controls{
    def::Control{.name = "Frame1",
                 .index = 1,
                 .kind = Kind::Frame,
                 .geometry = {0, 0, 11520, 19530},
                 .back = LightYellow,
                 .tab = 0},
    def::Control{.name = "cmdkombinnen",
                 .kind = Kind::PictureButton,
                 .container = "Frame1",
                 .containerIndex = 1,
                 .caption = "Klik hier en start !",
                 .picture = "beeld_wapenschild",
                 .geometry = {3600, 1080, 3855, 3495},
                 .back = White,
                 .font = {"MS Sans Serif", 18, true},
                 .tab = 5,
                 .pressable = true},
    def::Control{.name = "Image1",
                 .index = 1,
                 .kind = Kind::Picture,
                 .container = "Frame1",
                 .containerIndex = 1,
                 .picture = "beeld_embleem",
                 .geometry = {9480, 3960, 1635, 1710}},
    def::Control{.name = "Image1",
                 .index = 0,
                 .kind = Kind::Picture,
                 .container = "Frame1",
                 .containerIndex = 1,
                 .picture = "beeld_embleem",
                 .geometry = {120, 3960, 1635, 1710}},
    def::Control{.name = "Image1",
                 .index = 3,
                 .kind = Kind::Picture,
                 .container = "Frame1",
                 .containerIndex = 1,
                 .picture = "beeld_hondje",
                 .geometry = {0, 5640, 480, 420}},
    def::Control{.name = "Image1",
                 .index = 2,
                 .kind = Kind::Picture,
                 .container = "Frame1",
                 .containerIndex = 1,
                 .picture = "beeld_hondje",
                 .geometry = {10560, 5640, 480, 420}},
    def::Control{.name = "lblpartner2",
                 .kind = Kind::Label,
                 .container = "Frame1",
                 .containerIndex = 1,
                 .caption = "Kriebelpoot ",
                 .geometry = {1920, 4920, 7455, 615},
                 .back = Navy,
                 .fore = White,
                 .font = {"MS Sans Serif", 24},
                 .tab = 4,
                 .align = Align::Centre},
    def::Control{.name = "Label5",
                 .kind = Kind::Label,
                 .container = "Frame1",
                 .containerIndex = 1,
                 .caption = "Ontwikkeld op basisschool De Zonnebloem in Heidevelde, 1999 - 2006",
                 .geometry = {0, 6120, 11415, 375},
                 .back = Navy,
                 .fore = White,
                 .font = {"MS Sans Serif", 13.5},
                 .tab = 3,
                 .align = Align::Centre},
    def::Control{.name = "Label11",
                 .kind = Kind::Label,
                 .container = "Frame1",
                 .containerIndex = 1,
                 .caption = "Educatieve software voor de  basisschool.",
                 .geometry = {1320, 360, 8415, 255},
                 .back = LightYellow,
                 .font = {"Arial", 11.25, true},
                 .tab = 2,
                 .align = Align::Centre},
    def::Control{.name = "Label4",
                 .kind = Kind::Label,
                 .container = "Frame1",
                 .containerIndex = 1,
                 .caption = "Gratis te verspreiden software",
                 .geometry = {1920, 5520, 7455, 495},
                 .back = Navy,
                 .fore = White,
                 .font = {"MS Sans Serif", 13.5},
                 .tab = 1,
                 .align = Align::Centre},
    def::Control{.name = "Shape3",
                 .kind = Kind::Shape,
                 .container = "Frame1",
                 .containerIndex = 1,
                 .geometry = {1920, 720, 7455, 4215},
                 .borderColor = 0x00000000,
                 .borderWidth = 1,
                 .fill = 0x0080FFFF},
};

constexpr def::Window Window{.name = "frmmecenaat1",
                             .icon = "icoon_programma",
                             .clientWidth = 11160,
                             .clientHeight = 6720,
                             .back = 0x006D6570,
                             .controls = Controls,
                             .spoken = "Welkom"};

} // namespace

// The base class is initialised first, which is why controls_ can be searched for the frame here.
WelcomeScreen::WelcomeScreen(WindowHost &program)
    : ChildScreen(program, Window)
    , frame_(bindArray<controls::Frame>(controls_, Window, "Frame1"))
{
    // The name is matched as text: renaming the button in the table without changing it here would
    // cut the way to the choice screen.
    onPress(controls_, "cmdkombinnen", &WelcomeScreen::start);
}

void WelcomeScreen::onFirstShow()
{
    showCentred();
}

void WelcomeScreen::onActivated()
{
    showCentred();
}

void WelcomeScreen::showCentred()
{
    centreOnScreen();
    // The 1 is the index Frame1 carries in the table, not a position; there is no Frame1 with
    // index 0.
    frame_[1]->show();
}

void WelcomeScreen::start()
{
    // Asks the program directly, whereas the main window's menu item for the same screen first
    // tests that its window is enabled.
    program().showChoiceScreen();
}

namespace shell {

const WindowClass &welcomeScreen()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The name comes from Window itself, so class and definition agree, as the definition test
    // demands.
    static const WindowClass cls = windowClassOf<WelcomeScreen>(Window.name, &Window);
    return cls;
}

} // namespace shell
