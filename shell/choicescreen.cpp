// SPDX-License-Identifier: GPL-3.0-or-later
#include "choicescreen.h"

#include "shell_windows.h"

#include <algorithm>
#include <array>
#include <vector>

using def::Align;
using def::Kind;

namespace {

// The screen's own rows; the games' buttons are listed between the stop sign and the title.
constexpr std::array OwnControls{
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
                             .spoken = "Kies hier"};

// Where the games' buttons are listed: after the frame and the stop sign.
constexpr std::size_t GamesAt = 2;

// A game's button, as the screen defines every one.
def::Control buttonOf(const shell::Game &game)
{
    return def::Control{.name = game.button,
                        .kind = Kind::PictureButton,
                        .container = "Frame1",
                        .caption = game.caption,
                        .picture = game.picture,
                        .geometry = game.place,
                        .font = {"MS Sans Serif", 13.5, true},
                        .tab = game.tab,
                        .pressable = true};
}

// The screen's definition with the games' buttons, made once for the program's list of games.
struct Definition {
    std::vector<shell::Game> games;
    std::vector<def::Control> rows;
    def::Window window = Window;
};

Definition &definition()
{
    static Definition made;
    return made;
}

const Definition &definitionFor(std::span<const shell::Game> games)
{
    Definition &d = definition();
    if (!d.rows.empty()) {
        const auto same = [](const shell::Game &a, const shell::Game &b) {
            return a.window == b.window && qstrcmp(a.button, b.button) == 0;
        };
        if (!std::equal(games.begin(), games.end(), d.games.begin(), d.games.end(), same))
            qFatal("%s: the choice screen was made for another list of games", Window.name);
        return d;
    }
    d.games.assign(games.begin(), games.end());
    d.rows.assign(OwnControls.begin(), OwnControls.begin() + GamesAt);
    // Listed from the last game to the first, as the screen was defined: the first listed lies on
    // top, and screen readers find the buttons in that order.
    for (auto game = games.rbegin(); game != games.rend(); ++game)
        d.rows.push_back(buttonOf(*game));
    d.rows.insert(d.rows.end(), OwnControls.begin() + GamesAt, OwnControls.end());
    d.window.controls = d.rows;
    return d;
}

} // namespace

ChoiceScreen::ChoiceScreen(WindowHost &program)
    : ChildScreen(program, definition().window)
{
    onPress(controls_, "Command1", &ChoiceScreen::showClosingScreen);
    const std::vector<shell::Game> &games = definition().games;
    for (std::size_t i = 0; i < games.size(); ++i)
        onPress(controls_, games[i].button, &ChoiceScreen::openGame, int(i));
}

void ChoiceScreen::onFirstShow()
{
    centreOnScreen();
}

void ChoiceScreen::openGame(int game)
{
    program().openGame(*definition().games[std::size_t(game)].window);
}

void ChoiceScreen::showClosingScreen()
{
    // The choice screen stays behind it until the program ends.
    program().showClosingScreen();
}

namespace shell {

const WindowClass &choiceScreen(std::span<const Game> games)
{
    // Checked on every call: the screen is made for one list of games.
    const Definition &made = definitionFor(games);
    static const WindowClass cls = windowClassOf<ChoiceScreen>(Window.name, &made.window);
    return cls;
}

} // namespace shell
