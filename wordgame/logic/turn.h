// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace wordgame {

// The course of the word game's turns, free of widgets. A turn starts with the start button
// (the numbers to choose from, the answer emptied), goes on with a number (its word to spell),
// takes letters from the letter buttons and the keyboard, and ends with the check, which judges
// the answer; leaving the game goes back to the start. The window shows what the turn says.
class Turn {
public:
    enum class Stage { Start, Choosing, Spelling, Judged };

    // The start button, in every stage but Spelling: the numbers, the answer and the letters
    // typed emptied.
    void start();
    // A number, while choosing: row of the word table.
    void choose(int row);
    // A letter button while spelling: the answer is rebuilt from the letters typed since the
    // start and this one, keyboard edits since the last letter dropped; it holds at most
    // AnswerLength characters.
    void typeLetter(QChar letter);
    // The keyboard changed the answer box while spelling.
    void editAnswer(const QString &text);
    // The check, while spelling: the answer without its outer blanks, judged against the word.
    void check();
    // Leaving the game: back to the start; the last answer stays as it was.
    void leave();

    Stage stage() const { return stage_; }
    // The row of the word table chosen this turn; -1 before a number was chosen.
    int row() const { return row_; }
    QString word() const;
    QString answer() const { return answer_; }
    // Judged: whether the answer was right.
    bool isRight() const { return right_; }
    // Whether the answer box takes input: from the start button to the check; a judged answer
    // stays closed, also once the game is left, until the next start.
    bool answerOpen() const { return answerOpen_; }

private:
    Stage stage_ = Stage::Start;
    int row_ = -1;
    QString answer_;
    QString lettersTyped_;
    bool right_ = false;
    bool answerOpen_ = true;
};

} // namespace wordgame
