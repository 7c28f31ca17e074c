// SPDX-License-Identifier: GPL-3.0-or-later
#include "game.h"

#include <limits>

namespace memory {

void Game::deal(RandomSource &random)
{
    CardFaces dealt;
    shuffle(CardCount, dealt, random);
    facesFromShuffle(dealt);
    for (int i = 0; i < CardCount; ++i)
        faces_[std::size_t(i)] = dealt(i);
    cards_.fill(Card::Down);
    firstPick_ = -1;
    turns_ = 0;
    pairsLeft_ = PairCount;
    running_ = true;
    showingMiss_ = false;
}

bool Game::coverMiss()
{
    if (!showingMiss_)
        return false;
    showingMiss_ = false;
    cards_[std::size_t(missFirst_)] = Card::Down;
    cards_[std::size_t(missSecond_)] = Card::Down;
    return true;
}

Game::Turn Game::turnCard(int card)
{
    Turn turn;
    if (!running_ || card < 0 || card >= CardCount)
        return turn;
    turn.coveredMiss = coverMiss();
    const auto at = std::size_t(card);
    // A found card, or the first card of the turn again, changes nothing.
    if (cards_[at] != Card::Down)
        return turn;
    cards_[at] = Card::Up;

    if (firstPick_ < 0) {
        firstPick_ = card;
        turn.outcome = Turn::Outcome::FirstCard;
        turn.first = card;
        return turn;
    }

    turn.first = firstPick_;
    turn.second = card;
    firstPick_ = -1;
    // The turn counts before the cards are compared, a pair and a miss alike.
    if (turns_ < std::numeric_limits<qint16>::max())
        ++turns_;
    if (faces_[std::size_t(turn.first)] == faces_[at]) {
        turn.outcome = Turn::Outcome::Pair;
        cards_[std::size_t(turn.first)] = Card::Found;
        cards_[at] = Card::Found;
        if (--pairsLeft_ == 0) {
            running_ = false;
            turn.gameOver = true;
        }
    } else {
        turn.outcome = Turn::Outcome::Miss;
        showingMiss_ = true;
        missFirst_ = turn.first;
        missSecond_ = card;
    }
    return turn;
}

void Game::stop()
{
    running_ = false;
    // The cards stand as they are; a miss that was shown is no longer turned down.
    showingMiss_ = false;
}

} // namespace memory
