// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn.h"

#include "answer.h"
#include "words.h"

namespace wordgame {

void Turn::start()
{
    if (stage_ == Stage::Spelling)
        return;
    // row_ and right_ still hold the previous turn's values here, until choose and check overwrite
    // them.
    stage_ = Stage::Choosing;
    answer_.clear();
    lettersTyped_.clear();
    answerOpen_ = true;
}

void Turn::choose(int row)
{
    if (stage_ != Stage::Choosing || row < 0 || row >= int(Words.size()))
        return;
    stage_ = Stage::Spelling;
    row_ = row;
}

void Turn::typeLetter(QChar letter)
{
    if (stage_ != Stage::Spelling)
        return;
    // Built on lettersTyped_, not answer_: after the buttons s and i and a keyboard edit to "sx",
    // the button n gives "sin".
    answer_ = (lettersTyped_ + letter).left(AnswerLength);
    lettersTyped_ = answer_;
}

void Turn::editAnswer(const QString &text)
{
    if (stage_ == Stage::Spelling)
        answer_ = text.left(AnswerLength);
}

void Turn::check()
{
    if (stage_ != Stage::Spelling)
        return;
    answer_ = answer::trimBlanks(answer_);
    right_ = answer::isRight(word(), answer_);
    stage_ = Stage::Judged;
    answerOpen_ = false;
}

void Turn::leave()
{
    stage_ = Stage::Start;
}

QString Turn::word() const
{
    // The test comes before the cast, which would turn -1 into a huge index; choose lets no other
    // row outside the table in.
    return row_ < 0 ? QString() : QString::fromLatin1(Words[std::size_t(row_)].word);
}

} // namespace wordgame
