// SPDX-License-Identifier: GPL-3.0-or-later
#include "games.h"

namespace support {

// Looks each control up once and keeps bare pointers, so the page must not be used after the form
// is gone. The letter row stays empty until lookAtLetters() is called.
WordGamePage::WordGamePage(Form &w)
    : form(w)
    , cmdkies(button(w, "cmdkies"))
    , cmdcontrole(button(w, "cmdcontrole"))
    , cmdstop(button(w, "cmdstop"))
    , txtnaam(textBox(w, "txtnaam"))
    , lblnaam(label(w, "lblnaam"))
    , imgbeloning(picture(w, "imgbeloning"))
    , imgstraf(picture(w, "imgstraf"))
    , imgbeeld(elements(w, "imgbeeld"))
{
    // Slot n belongs to Words[n], so one index serves both arrays.
    for (std::size_t n = 0; n < wordgame::Words.size(); ++n)
        numbers[n] = button(w, wordgame::Words[n].button);
}

MemoryGamePage::MemoryGamePage(Form &w)
    : form(w)
    , cmdNew(button(w, "cmdNew"))
    , cmdExit(button(w, "cmdExit"))
    , lblGuesses(label(w, "lblGuesses"))
    , imgBack(picture(w, "imgBack"))
{
    for (int i = 0; i < memory::CardCount; ++i)
        imgHidden[std::size_t(i)] = picture(w, "imgHidden", i);
    for (int k = 0; k < memory::FaceCount; ++k)
        imgChoice[std::size_t(k)] = picture(w, "imgChoice", k);
}

// Reads each card by comparing its picture with the card back and the face pictures; '?' stays
// where none matches.
QString MemoryGamePage::board() const
{
    QString s;
    for (const controls::PictureControl *card : imgHidden) {
        QChar ch = u'?';
        if (card->picture() == imgBack->picture())
            ch = u'#';
        // There is no break, so a later match replaces an earlier one, '#' included. Face 3
        // becomes '3'; only numbers up to 9 give a digit.
        for (std::size_t k = 0; k < imgChoice.size(); ++k)
            if (card->picture() == imgChoice[k]->picture())
                ch = QChar(u'0' + int(k));
        s += ch;
    }
    return s;
}

// A disabled cmdNew still leaves a "-", which keeps its place in the text. Passing all three
// strings to one arg() call keeps a % sign within a caption from being taken for a placeholder.
QString MemoryGamePage::buttons() const
{
    return QStringLiteral("%1 %2 %3")
        .arg(lblGuesses->text(), cmdNew->isEnabled() ? QStringLiteral("new") : QStringLiteral("-"),
             cmdExit->text());
}

} // namespace support
