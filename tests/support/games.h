// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two games as a child sees them: their controls found by name once the program has made
// the window, and what they show read as a person reads it. One of each for the window tests,
// the monkey, the soak and the benchmarks.
#include "controls.h"
#include "form.h"
#include "shuffle.h"
#include "support.h"
#include "words.h"

#include <QList>
#include <QString>

#include <array>

namespace support {

struct WordGamePage {
    explicit WordGamePage(Form &w);

    Form &form;
    controls::PictureButton *cmdkies;
    controls::PictureButton *cmdcontrole;
    controls::PictureButton *cmdstop;
    controls::TextBox *txtnaam;
    controls::Label *lblnaam;
    controls::PictureControl *imgbeloning;
    controls::PictureControl *imgstraf;
    QList<QWidget *> imgbeeld;
    // The number buttons, in the order of their numbers.
    std::array<controls::PictureButton *, wordgame::Words.size()> numbers{};
    // The letter row as it stood when last looked at: element 0 only until the first turn makes
    // the others.
    QList<QWidget *> letters;
    void lookAtLetters() { letters = elements(form, "cmdCHR"); }
};

struct MemoryGamePage {
    explicit MemoryGamePage(Form &w);

    Form &form;
    controls::PictureButton *cmdNew;
    controls::PictureButton *cmdExit;
    controls::Label *lblGuesses;
    controls::PictureControl *imgBack;
    std::array<controls::PictureControl *, memory::CardCount> imgHidden{};
    std::array<controls::PictureControl *, memory::FaceCount> imgChoice{};

    // What the cards show, card by card: the face's number, or '#' for the card back.
    QString board() const;
    // The counter and the buttons as a person reads them: "0 - &Stop", "3 new &Uit".
    QString buttons() const;
    bool clickCard(int i) const { return click(imgHidden[std::size_t(i)]); }
};

} // namespace support
