// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"
#include "gamewindow.h"
#include "words.h"

#include <array>

// The word game: pick a number, see its picture and word, copy the word, check it.
class Frmsint : public GameWindow {
    Q_OBJECT
public:
    explicit Frmsint(WindowHost &program);

protected:
    void Form_Load() override;
    void leaveLostWindow() override { cmdstop_Click(); }

private:
    void cmdkies_Click();
    // The number buttons, cmdsint_Click to cmdboek_Click: one handler with the index
    // of the number's row in the word table.
    void ChooseWord(qint16 number);
    void cmdCHR_Click(qint16 Index);
    void cmdcontrole_Click();
    void cmdstop_Click();

    void BuildLetterRow();
    void ShowStartState();
    // Creates element index of the letter row as an invisible copy of element 0; false, and
    // nothing changes, when the element exists already.
    bool LoadLetterButton(qint16 index);

    controls::PictureButton *cmdkies;
    controls::PictureButton *cmdcontrole;
    controls::PictureButton *cmdstop;
    controls::TextBox *txtnaam;
    controls::Label *lblnaam;
    controls::PictureControl *imgbeloning;
    controls::PictureControl *imgstraf;
    ControlArray<controls::PictureControl> imgbeeld;
    // The number buttons, in the order of their numbers.
    std::array<controls::PictureButton *, wordgame::Words.size()> numberButtons;
    // The letter row: element 0 comes with the window, 1 to 25 are made by the first turn.
    ControlArray<controls::PictureButton> cmdCHR;

    // The letters entered with the letter buttons since the start button was last pressed.
    QString strnaam;
};
