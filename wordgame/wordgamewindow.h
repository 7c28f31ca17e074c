// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"
#include "gamewindow.h"
#include "turn.h"
#include "words.h"

#include <array>

// The word game: pick a number, see its picture and word, copy the word, check it.
class WordGameWindow : public GameWindow {
    Q_OBJECT
public:
    explicit WordGameWindow(WindowHost &program);

    const wordgame::Turn &turn() const { return turn_; }

protected:
    void onFirstShow() override;
    void leaveLostWindow() override { leaveGame(); }

private:
    // The start button.
    void showNumbers();
    // A number button: the index of its row in the word table.
    void chooseWord(int number);
    void typeLetter(int index);
    void checkAnswer();
    void leaveGame();

    // The controls as the turn stands: which show, the word, the answer.
    void showTurn();
    void buildLetterRow();
    // Creates element index of the letter row as an invisible copy of element 0; false, and
    // nothing changes, when the element exists already.
    bool loadLetterButton(qint16 index);

    controls::PictureButton *startButton_;
    controls::PictureButton *checkButton_;
    controls::PictureButton *stopButton_;
    controls::TextBox *answerBox_;
    controls::Label *wordLabel_;
    controls::PictureControl *presents_;
    controls::PictureControl *twigs_;
    ControlArray<controls::PictureControl> wordPictures_;
    // The number buttons, in the order of their numbers.
    std::array<controls::PictureButton *, wordgame::Words.size()> numberButtons_;
    // The letter row: element 0 comes with the window, 1 to 25 are made by the first turn.
    ControlArray<controls::PictureButton> letterButtons_;

    wordgame::Turn turn_;
};
