// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"
#include "game.h"
#include "gamewindow.h"

#include <QTimer>

#include <optional>

// The memory game: sixteen cards, eight pairs, a turn counter.
class MemoryWindow : public GameWindow {
    Q_OBJECT
public:
    explicit MemoryWindow(WindowHost &program);
    const memory::Game &game() const { return game_; }

protected:
    void onFirstShow() override;
    void onActivated() override;
    void leaveLostWindow() override;
    // The arrow keys on a card.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // "&Nieuw spel": a new deal, said aloud.
    void dealOnRequest();
    // A card pressed: by a click, or Space or Enter on the focused card.
    void turnCard(int card);
    // The second button: "&Stop" stops a running game, "&Uit" leaves the window.
    void stopOrLeave();

    // "&Nieuw spel", and every opening of the window: a new deal.
    void newGame();
    void stopGame();
    // The cards, the counter and the two buttons as the game stands.
    void showGame();
    QString faceTitle(int card) const;
    static std::optional<memory::Step> stepOf(int key);

    controls::PictureButton *newGameButton_;
    controls::Label *turnCounter_;
    controls::PictureButton *stopButton_;
    ControlArray<controls::PictureControl> cards_;
    controls::PictureControl *cardBack_;
    ControlArray<controls::PictureControl> faces_;

    memory::Game game_;
    // Both cards of a miss stay up for a while, then turn down together.
    QTimer *missShown_;
};
