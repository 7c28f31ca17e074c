// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The memory game's board: its cards in a grid, and the keyboard's steps on it.
namespace memory {

// Pairs of cards in a square grid.
inline constexpr int PairCount = 8;
inline constexpr int CardCount = 2 * PairCount;
inline constexpr int BoardColumns = 4;
static_assert(CardCount % BoardColumns == 0, "the cards fill whole rows");
// One face a pair.
inline constexpr int FaceCount = PairCount;

// A move of the keyboard on the board, one card at a time.
enum class Step { Left, Right, Up, Down };
// The card one step from card in the grid; at the board's edge the card itself, so that the
// keyboard never jumps to the other side. Found cards count like any other: the grid keeps its
// shape.
constexpr int cardAfterStep(int card, Step step)
{
    const int column = card % BoardColumns;
    switch (step) {
    case Step::Left:
        return column > 0 ? card - 1 : card;
    case Step::Right:
        return column < BoardColumns - 1 ? card + 1 : card;
    case Step::Up:
        return card >= BoardColumns ? card - BoardColumns : card;
    case Step::Down:
        return card + BoardColumns < CardCount ? card + BoardColumns : card;
    }
    return card;
}

} // namespace memory
