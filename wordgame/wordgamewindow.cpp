// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordgamewindow.h"

#include "units.h"
#include "wordgame_windows.h"
#include "words.h"

using controls::Label;
using controls::PictureButton;
using controls::PictureControl;
using controls::TextBox;
using def::Align;
using def::Kind;
using wordgame::NumberColumns;
using wordgame::Word;
using wordgame::Words;

namespace {

constexpr quint32 Orange = 0x000080FF;
constexpr int WordCount = int(Words.size());

// Number button n of the grid. The numbers come first in the tab order; the controls after them
// count on from the number of words (from 15 in the definition).
constexpr def::Control numberButton(int n)
{
    const Word &w = Words[std::size_t(n - 1)];
    return {
        .name = w.button,
        .kind = Kind::PictureButton,
        .caption = w.caption,
        .geometry = {480 + 720 * ((n - 1) % NumberColumns), 240 + 720 * ((n - 1) / NumberColumns), 615, 495},
        .back = Orange,
        .font = {"MS Sans Serif", 13.5, true},
        .tab = n - 1,
        .tag = w.word,
        .pressable = true};
}

// The picture of number n.
constexpr def::Control wordPicture(int n)
{
    const Word &w = Words[std::size_t(n - 1)];
    return {
        .name = "imgbeeld", .index = n - 1, .kind = Kind::Picture, .picture = w.picture, .geometry = w.place};
}

// Buttons and the answer box lie above every picture, shape and label whatever their place in
// the list; among the latter the order of the list is the drawing order, first on top: the
// last word's picture to the second's, the word's outline, the presents, the word, the twigs,
// the first word's picture, the green frame, and the mitre wallpaper beneath everything.
// The buttons and the box, a number button and a picture per word, the first letter of the
// row, then the frames, the word, the verdicts and the wallpaper.
constexpr std::size_t RowCount = 4 + 2 * WordCount + 1 + 6;
constexpr auto Controls = [] {
    def::Table<RowCount> rows;
    rows.add({.name = "cmdkies",
              .kind = Kind::PictureButton,
              .picture = "beeld_zak",
              .geometry = {600, 3840, 1695, 1815},
              .back = 0x0000FF00,
              .font = {"MS Sans Serif", 8.25},
              .tab = WordCount + 3,
              .tag = "start",
              .pressable = true});
    rows.add({.name = "cmdcontrole",
              .kind = Kind::PictureButton,
              .picture = "beeld_open_boek",
              .geometry = {6720, 5280, 2415, 1695},
              .font = {"MS Sans Serif", 8.25},
              .tab = WordCount + 2,
              .tag = "controle",
              .pressable = true});
    rows.add({.name = "cmdstop",
              .kind = Kind::PictureButton,
              .picture = "icoon_stop",
              .geometry = {600, 5760, 1695, 855},
              .back = 0x00000080,
              .tab = WordCount + 4,
              .tag = "stop",
              .pressable = true});
    rows.add({.name = "txtnaam",
              .kind = Kind::TextBox,
              .geometry = {5880, 4320, 3495, 780},
              .back = 0x00C0FFC0,
              .fore = 0x00004000,
              .font = {"Century Gothic", 24, true},
              .tab = WordCount + 1,
              .align = Align::Centre,
              .maxLength = wordgame::AnswerLength,
              .spoken = "Typ het woord"});
    for (int n = 1; n <= WordCount; ++n)
        rows.add(numberButton(n));
    rows.add({.name = "cmdCHR",
              .index = 0,
              .kind = Kind::PictureButton,
              .caption = "a",
              .geometry = {0, 7440, 465, 495},
              .tab = WordCount + 5,
              .visible = false,
              .pressable = true});
    for (int n = WordCount; n >= 2; --n)
        rows.add(wordPicture(n));
    rows.add({.name = "Shape2", .kind = Kind::Shape, .geometry = {5880, 3360, 3495, 855}});
    rows.add({.name = "imgbeloning",
              .kind = Kind::Picture,
              .picture = "beeld_cadeaus",
              .geometry = {3120, 4800, 3315, 2370}});
    rows.add({.name = "lblnaam",
              .kind = Kind::Label,
              .caption = "sint",
              .geometry = {6000, 3480, 3255, 735},
              .back = 0x00C0FFFF,
              .font = {"Century Gothic", 24, true},
              .tab = WordCount,
              .align = Align::Centre});
    rows.add({.name = "imgstraf",
              .kind = Kind::Picture,
              .picture = "beeld_roe",
              .geometry = {9840, 5280, 1275, 1620}});
    rows.add(wordPicture(1));
    rows.add({.name = "Shape1",
              .kind = Kind::Shape,
              .geometry = {5880, 120, 3495, 4215},
              .borderColor = 0x0000C000,
              .borderWidth = 2});
    rows.add({.name = "Image2",
              .kind = Kind::Picture,
              .picture = "achtergrond_mijters",
              .geometry = {3120, -120, 9000, 9000}});
    return rows.rows();
}();

constexpr def::Window Window{.name = "frmsint",
                             .caption = "Sinterklaas ",
                             .icon = "icoon_programma",
                             .clientWidth = 12120,
                             .clientHeight = 7935,
                             .back = 0x00C0FFFF,
                             .font = {"Century Gothic", 14.25, true},
                             .controls = Controls};

constexpr qint16 LetterCount = 26;

} // namespace

WordGameWindow::WordGameWindow(WindowHost &program)
    : GameWindow(program, Window, Border::Sizable)
    , startButton_(controls_.get<PictureButton>("cmdkies"))
    , checkButton_(controls_.get<PictureButton>("cmdcontrole"))
    , stopButton_(controls_.get<PictureButton>("cmdstop"))
    , answerBox_(controls_.get<TextBox>("txtnaam"))
    , wordLabel_(controls_.get<Label>("lblnaam"))
    , presents_(controls_.get<PictureControl>("imgbeloning"))
    , twigs_(controls_.get<PictureControl>("imgstraf"))
    , wordPictures_(bindArray<PictureControl>(controls_, Window, "imgbeeld"))
    , letterButtons_(bindArray<PictureButton>(controls_, Window, "cmdCHR"))
{
    for (qint16 n = 0; n < WordCount; ++n) {
        numberButtons_[std::size_t(n)] =
            controls_.get<PictureButton>(QString::fromLatin1(Words[std::size_t(n)].button));
    }
    onPress(controls_, "cmdkies", &WordGameWindow::showNumbers);
    // A number button chooses its row of the word table.
    for (int n = 0; n < WordCount; ++n)
        onPress(controls_, Words[std::size_t(n)].button, &WordGameWindow::chooseWord, n);
    onPressOfEach(controls_, "cmdCHR", &WordGameWindow::typeLetter);
    onPress(controls_, "cmdcontrole", &WordGameWindow::checkAnswer);
    onPress(controls_, "cmdstop", &WordGameWindow::leaveGame);

    // The judged answer stays readable in the disabled box: the classic grey of disabled text
    // rather than the style's faint one.
    QPalette judged = answerBox_->palette();
    judged.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6D, 0x6D, 0x6D));
    answerBox_->setPalette(judged);

    connect(answerBox_, &QLineEdit::textEdited, this,
            [this](const QString &text) { turn_.editAnswer(text); });
}

void WordGameWindow::onFirstShow()
{
    centreOnScreenWhenFramed();
    showTurn();
}

void WordGameWindow::showTurn()
{
    using Stage = wordgame::Turn::Stage;
    const Stage stage = turn_.stage();
    const bool spelling = stage == Stage::Spelling;
    const bool judged = stage == Stage::Judged;
    const bool wordShown = spelling || judged;
    startButton_->setVisible(!spelling);
    for (PictureButton *b : numberButtons_)
        b->setVisible(stage == Stage::Choosing);
    for (const auto &[index, picture] : wordPictures_.items())
        picture->setVisible(wordShown && index == turn_.row());
    if (wordShown)
        wordLabel_->setText(turn_.word());
    wordLabel_->setVisible(wordShown);
    // Only a change: the cursor stays where the keyboard left it.
    if (answerBox_->text() != turn_.answer())
        answerBox_->setText(turn_.answer());
    answerBox_->setEnabled(turn_.answerOpen());
    answerBox_->setVisible(wordShown);
    for (const auto &[index, letter] : letterButtons_.items())
        letter->setVisible(spelling);
    checkButton_->setVisible(spelling);
    stopButton_->setVisible(judged);
    presents_->setVisible(judged && turn_.isRight());
    twigs_->setVisible(judged && !turn_.isRight());
}

void WordGameWindow::showNumbers()
{
    turn_.start();
    showTurn();
    // The numbers appear in silence: a child who cannot see them is asked to pick one.
    announce(QStringLiteral("Kies een nummer."));
}

void WordGameWindow::chooseWord(int number)
{
    // The first turn makes the letter row; later turns show the same letters again.
    buildLetterRow();
    turn_.choose(number);
    const QString word = turn_.word();
    // Screen readers: once picked, a number also tells its word.
    numberButtons_[std::size_t(number)]->setAccessibleDescription(word);
    showTurn();
    // The start button emptied and enabled the box, so the child can type at once.
    answerBox_->setFocus();
    program().speaker().say(Words[std::size_t(number)].clip());
    announce(word);
}

// --- Letter row

bool WordGameWindow::loadLetterButton(qint16 index)
{
    if (letterButtons_.contains(index))
        return false;
    PictureButton *first = letterButtons_[0];
    auto *b = new PictureButton(first->parentWidget());
    b->copyLookFrom(*first);
    b->setObjectName(first->objectName());
    b->setProperty("index", index);
    b->setProperty("tabIndex", first->property("tabIndex"));
    b->hide();
    // Keyboard order runs along the row, after the previous letter.
    QWidget::setTabOrder(letterButtons_[index - 1], b);
    connectElement(b);
    letterButtons_.insert(index, b);
    return true;
}

void WordGameWindow::buildLetterRow()
{
    letterButtons_[0]->show();
    const float step = float(controls::twipsGeometry(letterButtons_[0]).width());
    for (qint16 i = 1; i < LetterCount; ++i) {
        // Only the first turn creates the element; on later turns it exists already, which is
        // the normal case and changes nothing.
        loadLetterButton(i);
        PictureButton *letter = letterButtons_[i];
        const float left = float(controls::twipsGeometry(letterButtons_[i - 1]).left()) + step;
        controls::setTwipsLeft(letter, units::roundToInt(left));
        letter->setText(QString(QChar(char16_t(u'a' + i))));
        letter->show();
    }
}

void WordGameWindow::typeLetter(int index)
{
    turn_.typeLetter(letterButtons_[index]->text().at(0));
    showTurn();
    // A child who cannot see the box hears what it holds now.
    announce(turn_.answer());
}

void WordGameWindow::checkAnswer()
{
    turn_.check();
    showTurn();
    // The keyboard goes on from the first control that can take it, not from a hidden one.
    startButton_->setFocus();
    const wordgame::Phrase &verdict = turn_.isRight() ? wordgame::RightVerdict : wordgame::WrongVerdict;
    program().speaker().say(verdict.clip());
    announce(QString::fromUtf8(verdict.text));
}

void WordGameWindow::leaveGame()
{
    backToChoiceScreen();
    turn_.leave();
    showTurn();
}

namespace wordgame {

const WindowClass &wordGame()
{
    static const WindowClass cls = windowClassOf<WordGameWindow>(Window.name, &Window);
    return cls;
}

const Turn *turnShownBy(const Form &window)
{
    const auto *wordGameWindow = qobject_cast<const WordGameWindow *>(&window);
    return wordGameWindow ? &wordGameWindow->turn() : nullptr;
}

} // namespace wordgame
