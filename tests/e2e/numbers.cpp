// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the program's counts, durations and limits as shell assignments, so that the end-to-end
// scripts read the numbers the program is built with instead of copies: eval "$(numbers)".
#include "closing_windows.h"
#include "game.h"
#include "words.h"

#include <cstdio>

int main()
{
    std::printf("WORD_COUNT=%d\n", int(wordgame::Words.size()));
    std::printf("NUMBER_COLUMNS=%d\n", wordgame::NumberColumns);
    std::printf("ANSWER_LENGTH=%d\n", wordgame::AnswerLength);
    std::printf("PAIR_COUNT=%d\n", memory::PairCount);
    std::printf("CARD_COUNT=%d\n", memory::CardCount);
    std::printf("BOARD_COLUMNS=%d\n", memory::BoardColumns);
    std::printf("MISS_SHOWN_MS=%d\n", memory::MissShownMs);
    std::printf("CLOSING_TICK_MS=%d\n", closing::TickMs);
    std::printf("CLOSING_LAST_TICK=%d\n", closing::LastTick);
    // Number n's clip is ${WORD_CLIPS[n - 1]}.
    std::printf("WORD_CLIPS=(");
    for (const wordgame::Word &w : wordgame::Words)
        std::printf(" %s", w.picture);
    std::printf(" )\n");
    // Number n says ${WORD_TEXTS[n - 1]}, the name of its own recording.
    std::printf("WORD_TEXTS=(");
    for (const wordgame::Word &w : wordgame::Words)
        std::printf(" %s", w.word);
    std::printf(" )\n");
    return 0;
}
