// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"
#include "gamewindow.h"
#include "shuffle.h"

#include <optional>

// The memory game: sixteen cards, eight pairs, a turn counter.
class FrmMemory : public GameWindow {
    Q_OBJECT
public:
    explicit FrmMemory(WindowHost &program);

    // Fills NumberList(1) to NumberList(NumberOfItems) with a random order of 1 to NumberOfItems.
    void Shuffle(const qint16 &NumberOfItems, memory::Int16ArrayRef NumberList);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void leaveLostWindow() override;
    // The arrow keys on a card.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cmdNew_Click();
    void imgHidden_Click(qint16 Index);
    void cmdExit_Click();
    static std::optional<memory::Step> stepOf(int key);

    controls::PictureButton *cmdNew;
    controls::Label *lblGuesses;
    controls::PictureButton *cmdExit;
    ControlArray<controls::PictureControl> imgHidden;
    controls::PictureControl *imgBack;
    ControlArray<controls::PictureControl> imgChoice;

    memory::CardFaces CardFace;
    memory::Int16Array<0, 2> Pick;
    qint16 PickState = 0;
    qint16 GuessCount = 0;
    qint16 PairsLeft = 0;
};
