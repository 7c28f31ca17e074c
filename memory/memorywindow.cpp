// SPDX-License-Identifier: GPL-3.0-or-later
#include "memorywindow.h"

#include "board.h"
#include "memory_windows.h"
#include "words.h"

#include <QKeyEvent>

#include <array>

using def::Align;
using def::Kind;

namespace {

constexpr quint32 Orange = 0x000080FF;
constexpr quint32 White = 0x00FFFFFF;

constexpr def::Control card(int i)
{
    return {.name = "imgHidden",
            .index = i,
            .kind = Kind::Picture,
            .geometry = {120 + 1320 * (i % memory::BoardColumns), 720 + 1320 * (i / memory::BoardColumns),
                         1215, 1215},
            .stretch = true,
            .pressable = true};
}

// The faces, in the order of the deal's face numbers, where their (hidden) controls stand.
struct Face {
    const char *picture;
    int left;
    int top;
};
constexpr std::array<Face, memory::FaceCount> Faces{{{"beeld_dak", 4080, 6240},
                                                     {"beeld_paard", 3960, 6720},
                                                     {"beeld_piet", 3720, 6000},
                                                     {"beeld_mijter", 4800, 6120},
                                                     {"beeld_sint", 4440, 6000},
                                                     {"beeld_klomp", 4680, 6360},
                                                     {"beeld_staf", 3720, 6600},
                                                     {"beeld_zak", 4440, 6720}}};

// These controls stay hidden and serve as a store of pictures: showGame copies the picture of
// control k onto a card whose face number is k.
constexpr def::Control face(int k)
{
    const Face &f = Faces[std::size_t(k)];
    // A pair more than faces drawn: the table does not compile.
    if (!f.picture)
        throw "a face of the memory game has no picture";
    return {.name = "imgChoice",
            .index = k,
            .kind = Kind::Picture,
            .picture = f.picture,
            .geometry = {f.left, f.top, 495, 375},
            .visible = false,
            .stretch = true};
}

// The buttons and labels, the cards row by row, the card back and the faces.
constexpr std::size_t RowCount = 5 + memory::CardCount + 1 + memory::FaceCount;
constexpr auto Controls = [] {
    def::Table<RowCount> rows;
    rows.add({.name = "cmdNew",
              .kind = Kind::Button,
              .caption = "&Nieuw spel",
              .geometry = {1080, 6120, 1575, 495},
              .font = {"MS Sans Serif", 9.75},
              .tab = 0,
              .pressable = true});
    rows.add({.name = "Label1",
              .kind = Kind::Label,
              .caption = "Je raadt",
              .geometry = {360, 120, 1935, 495},
              .back = Orange,
              .fore = White,
              .font = {"MS Sans Serif", 18, true},
              .tab = 1,
              .align = Align::Centre});
    rows.add({.name = "lblGuesses",
              .kind = Kind::Label,
              .caption = "0",
              .geometry = {2520, 120, 1335, 495},
              .back = White,
              .font = {"MS Sans Serif", 18, true},
              .tab = 2,
              .align = Align::Centre,
              .border = true});
    rows.add({.name = "cmdExit",
              .kind = Kind::Button,
              .caption = "&Uit",
              .geometry = {2760, 6120, 1575, 495},
              .font = {"MS Sans Serif", 9.75},
              .tab = 3,
              .pressable = true});
    rows.add({.name = "Label2",
              .kind = Kind::Label,
              .caption = "keer",
              .geometry = {3960, 120, 1335, 495},
              .back = Orange,
              .fore = White,
              .font = {"MS Sans Serif", 18, true},
              .tab = 4,
              .align = Align::Centre});
    for (int c = 0; c < memory::CardCount; ++c)
        rows.add(card(c));
    rows.add({.name = "imgBack",
              .kind = Kind::Picture,
              .picture = "kaart_rug",
              .geometry = {240, 6120, 615, 615},
              .visible = false,
              .stretch = true});
    for (int k = 0; k < memory::FaceCount; ++k)
        rows.add(face(k));
    return rows.rows();
}();

constexpr def::Window Window{.name = "frmMemory",
                             .caption = "ZOEK DE TWEE GELIJKE FIGUREN",
                             .icon = "icoon_programma",
                             .clientWidth = 5460,
                             .clientHeight = 6855,
                             .back = 0x00008000,
                             .font = {"Century Gothic", 8.25, false},
                             .controls = Controls};

} // namespace

MemoryWindow::MemoryWindow(WindowHost &program)
    : GameWindow(program, Window, Border::Fixed)
    , newGameButton_(controls_.get<controls::PictureButton>("cmdNew"))
    , turnCounter_(controls_.get<controls::Label>("lblGuesses"))
    , stopButton_(controls_.get<controls::PictureButton>("cmdExit"))
    , cards_(bindArray<controls::PictureControl>(controls_, Window, "imgHidden"))
    , cardBack_(controls_.get<controls::PictureControl>("imgBack"))
    , faces_(bindArray<controls::PictureControl>(controls_, Window, "imgChoice"))
    , missShown_(new QTimer(this))
{
    onPress(controls_, "cmdNew", &MemoryWindow::dealOnRequest);
    onPress(controls_, "cmdExit", &MemoryWindow::stopOrLeave);
    onPressOfEach(controls_, "imgHidden", &MemoryWindow::turnCard);
    missShown_->setObjectName(QStringLiteral("missShown"));
    missShown_->setSingleShot(true);
    // A coarse timer may end the time up to a twentieth early.
    missShown_->setTimerType(Qt::PreciseTimer);
    missShown_->setInterval(memory::MissShownMs);
    connect(missShown_, &QTimer::timeout, this, [this] {
        if (game_.coverMiss())
            showGame();
    });
    for (const auto &[i, card] : cards_.items()) {
        // Screen readers: a card says its place and, face up, what it shows. (No colons in what
        // they say: Debian's speech settings read them out as "dubbele punt".)
        connect(card, &controls::PictureControl::pictureChanged, this, [this, i, card] {
            const QString place = QStringLiteral("kaart %1, rij %2 plaats %3")
                                      .arg(i + 1)
                                      .arg(i / memory::BoardColumns + 1)
                                      .arg(i % memory::BoardColumns + 1);
            card->setAccessibleName(card->picture() == cardBack_->picture() || card->picture().isNull()
                                        ? place
                                        : place + QStringLiteral(", ") + card->picture().title());
        });
    }
    turnCounter_->setAccessibleDescription(QStringLiteral("aantal beurten"));

    // The keyboard: Tab goes through the cards row by row after the counter's line and before
    // "Nieuw spel", the arrows move in the grid, Space and Enter turn a card as a click does.
    QWidget *before = stopButton_;
    for (const auto &[i, card] : cards_.items()) {
        card->setPressable(true);
        card->installEventFilter(this);
        QWidget::setTabOrder(before, card);
        before = card;
    }
}

bool MemoryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        for (const auto &[i, card] : cards_.items()) {
            if (card != watched)
                continue;
            if (const auto step = stepOf(static_cast<QKeyEvent *>(event)->key())) {
                const int next = memory::cardAfterStep(i, *step);
                // The focus stays where no card lies that way; a child who cannot see the grid
                // hears why nothing was said.
                if (next == i)
                    announce(QStringLiteral("Hier is de rand."));
                else
                    cards_[qint16(next)]->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return GameWindow::eventFilter(watched, event);
}

// An empty result means the key is no move on the board, so that eventFilter lets it through;
// Space and Enter reach the card this way.
std::optional<memory::Step> MemoryWindow::stepOf(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return memory::Step::Left;
    case Qt::Key_Right:
        return memory::Step::Right;
    case Qt::Key_Up:
        return memory::Step::Up;
    case Qt::Key_Down:
        return memory::Step::Down;
    default:
        return std::nullopt;
    }
}

void MemoryWindow::onFirstShow()
{
    centreOnScreenWhenFramed();
    // No game yet: the cards count no press until the window's activation deals.
    newGameButton_->setEnabled(true);
}

// The reseeding comes before newGame because the deal draws from this same generator. A game that
// is still running at this point is replaced by the new one.
void MemoryWindow::onActivated()
{
    program().random().reseed();
    newGame();
}

void MemoryWindow::newGame()
{
    // The deal forgets a miss that was showing, so its remaining time has nothing left to cover.
    missShown_->stop();
    game_.deal(program().random());
    showGame();
}

// Brings all the controls in line with game_ and changes nothing in the game, so it can be called
// after any change to it, and more than once.
void MemoryWindow::showGame()
{
    for (const auto &[i, card] : cards_.items()) {
        // Cards that are up and cards that are found look the same; only Card::Down gets the back.
        const catalogue::Picture &shown = game_.card(i) == memory::Card::Down
                                              ? cardBack_->picture()
                                              : faces_[qint16(game_.faceOf(i))]->picture();
        // Only a card that changes, so that a screen reader hears no card renamed that did not.
        if (card->picture() != shown)
            card->setPicture(shown);
        card->setVisible(true);
    }
    turnCounter_->setText(QString::number(game_.turns()));
    newGameButton_->setEnabled(!game_.isRunning());
    // The caption follows the same isRunning() that stopOrLeave tests, so what the button says and
    // what it does agree as long as showGame runs after each start or end of a game.
    stopButton_->setText(game_.isRunning() ? QStringLiteral("&Stop") : QStringLiteral("&Uit"));
}

// Gives the title whether the card is face up or not; turnCard asks for it only for cards that the
// press has just turned or that belong to that turn.
QString MemoryWindow::faceTitle(int card) const
{
    return faces_[qint16(game_.faceOf(card))]->picture().title();
}

void MemoryWindow::dealOnRequest()
{
    newGame();
    // Only the button says so: a window opened or brought back deals quietly.
    announce(QStringLiteral("nieuw spel"));
}

void MemoryWindow::turnCard(int card)
{
    using Outcome = memory::Game::Turn::Outcome;
    const memory::Game::Turn turn = game_.turnCard(card);
    if (turn.coveredMiss)
        missShown_->stop();
    showGame();
    // The face is on the screen before the voice and the screen reader speak of it.
    if (turn.outcome != Outcome::Ignored)
        cards_[qint16(card)]->repaint();

    QString message;
    switch (turn.outcome) {
    case Outcome::Ignored:
        return;
    case Outcome::FirstCard:
        message = faceTitle(card);
        break;
    case Outcome::Miss:
        missShown_->start();
        message = faceTitle(turn.first) + QStringLiteral(" en ") + faceTitle(turn.second) +
                  QStringLiteral(", geen paar");
        break;
    case Outcome::Pair:
        // A found pair says the word its face shows (a face of no word does not compile).
        static constexpr auto FaceClips = wordgame::clipsShowing(Faces);
        program().speaker().say(FaceClips[std::size_t(game_.faceOf(card))]);
        message = QStringLiteral("paar gevonden, ") + faceTitle(card);
        if (turn.gameOver) {
            newGameButton_->setFocus();
            message += QStringLiteral(". Alle paren gevonden in %1 beurten.").arg(game_.turns());
        }
        break;
    }
    // One message for the press, so that two in a row do not cut each other short.
    announce(message);
}

// Game::stop drops the miss without covering it, so two unequal cards that are up stay up. The
// redraw is there for the buttons, which change to their state without a game.
void MemoryWindow::stopGame()
{
    missShown_->stop();
    game_.stop();
    showGame();
}

// Leaving a running game takes two presses: the first stops it and leaves the cards in view, the
// second goes back to the choice screen.
void MemoryWindow::stopOrLeave()
{
    if (game_.isRunning()) {
        stopGame();
        announce(QStringLiteral("gestopt"));
    } else {
        backToChoiceScreen();
    }
}

// Stops and leaves in one go, without the second press that stopOrLeave asks for and without a
// message. With no game running, stopGame does no harm.
void MemoryWindow::leaveLostWindow()
{
    stopGame();
    backToChoiceScreen();
}

namespace memory {

const WindowClass &memoryGame()
{
    // Made at the first call and kept from then on, so every caller gets a reference to the same
    // object.
    static const WindowClass cls = windowClassOf<MemoryWindow>(Window.name, &Window);
    return cls;
}

const Game *gameShownBy(const Form &window)
{
    const auto *memoryWindow = qobject_cast<const MemoryWindow *>(&window);
    return memoryWindow ? &memoryWindow->game() : nullptr;
}

} // namespace memory
