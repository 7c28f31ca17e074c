// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"
#include "game.h"
#include "gamewindow.h"

#include <QTimer>

#include <optional>

// The memory game: sixteen cards, eight pairs, a turn counter.
class FrmMemory : public GameWindow {
    Q_OBJECT
public:
    explicit FrmMemory(WindowHost &program);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void leaveLostWindow() override;
    // The arrow keys on a card.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // "&Nieuw spel", and every opening of the window: a new deal.
    void newGame();
    // A card pressed: by a click, or Space or Enter on the focused card.
    void turnCard(int card);
    // The second button: "&Stop" stops a running game, "&Uit" leaves the window.
    void stopOrLeave();
    void stopGame();
    // The cards, the counter and the two buttons as the game stands.
    void showGame();
    QString faceTitle(int card) const;
    static std::optional<memory::Step> stepOf(int key);

    controls::PictureButton *cmdNew;
    controls::Label *lblGuesses;
    controls::PictureButton *cmdExit;
    ControlArray<controls::PictureControl> imgHidden;
    controls::PictureControl *imgBack;
    ControlArray<controls::PictureControl> imgChoice;

    memory::Game game_;
    // Both cards of a miss stay up for a while, then turn down together.
    QTimer *missShown_;
};
