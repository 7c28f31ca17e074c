// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "childscreen.h"
#include "controls.h"

// The choice screen: the way to the games and to the closing screen.
class ChoiceScreen : public ChildScreen {
    Q_OBJECT
public:
    explicit ChoiceScreen(WindowHost &program);

protected:
    void onFirstShow() override;

private:
    // The game of that place in the program's list of games.
    void openGame(int game);
    void showClosingScreen();
};
