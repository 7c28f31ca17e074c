// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board.h"
#include "random.h"
#include "shuffle.h"

#include <QtGlobal>

#include <array>

namespace memory {

// How long both cards of a miss stay face up before they turn down together: long enough for a
// young child to see the second picture and link it to its place, short enough not to hold up
// the next turn (a press on any card cuts it short).
inline constexpr int MissShownMs = 1000;

// What a card shows.
enum class Card { Down, Up, Found };

// The rules of one memory game, free of widgets: the deal, the turn of two cards, the counter,
// the end, and the stop. The window shows what the game says and asks it nothing else.
class Game {
public:
    // What a press on a card did.
    struct Turn {
        enum class Outcome { Ignored, FirstCard, Pair, Miss };
        Outcome outcome = Outcome::Ignored;
        // The turn's cards: the first card alone for FirstCard.
        int first = -1;
        int second = -1;
        // The two cards of a miss that were still shown went face down before the press acted.
        bool coveredMiss = false;
        // The pair found was the last one: the game has stopped.
        bool gameOver = false;
    };

    // A new game: every card face down, the counter at nought, all pairs to find, running.
    // Draws the shuffle from random (one draw per position from the last card down).
    void deal(RandomSource &random);
    // A press on card (0 to CardCount - 1). While a miss is shown, its two cards first turn face
    // down, then the press acts as on a fresh turn.
    Turn turnCard(int card);
    // The shown miss goes face down, as its time is up; false when no miss is shown.
    bool coverMiss();
    // Stops a running game; the cards stay as they stand (a shown miss too).
    void stop();

    bool isRunning() const { return running_; }
    bool isShowingMiss() const { return showingMiss_; }
    Card card(int card) const { return cards_.at(std::size_t(card)); }
    // The face under a card, found or not: 0 to FaceCount - 1.
    int faceOf(int card) const { return faces_.at(std::size_t(card)); }
    // Turns counted in this game; stops at the 16-bit ceiling rather than overflowing.
    qint16 turns() const { return turns_; }
    qint16 pairsLeft() const { return pairsLeft_; }

private:
    std::array<qint16, CardCount> faces_{};
    std::array<Card, CardCount> cards_{};
    // The first card of the turn while it waits for the second.
    int firstPick_ = -1;
    qint16 turns_ = 0;
    qint16 pairsLeft_ = 0;
    bool running_ = false;
    bool showingMiss_ = false;
    int missFirst_ = -1;
    int missSecond_ = -1;
};

} // namespace memory
