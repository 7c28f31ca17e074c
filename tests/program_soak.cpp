// SPDX-License-Identifier: GPL-3.0-or-later
// A soak: 10,000 word-game turns and 1,000 memory games in one program, played with real clicks
// and keys. After a warm-up the process must not grow, and afterwards every window still works.
#include "closing_windows.h"
#include "controls.h"
#include "games.h"
#include "shuffle.h"
#include "support.h"
#include "words.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <array>
#include <deque>
#include <random>

#include <malloc.h>

using support::button;

namespace {

constexpr int Blocks = 10;
constexpr int TurnsPerBlock = 1000;
constexpr int GamesPerBlock = 100;

// Growth allowed after the warm-up block, over the nine blocks that follow. A leak of a few
// dozen bytes a turn or a few hundred a game adds up to more than this.
constexpr qint64 HeapSlackKb = 256;
constexpr qint64 RssSlackKb = 1024;

// AddressSanitizer keeps freed memory in quarantine and has a heap of its own: there the soak
// checks that everything still works, not the footprint.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool FootprintMeaningful = false;
#else
constexpr bool FootprintMeaningful = true;
#endif

// Seeded draws of which only the last deal's are kept: a record of every draw would grow with
// the games and count as the program's growth.
class RecentDraws : public RandomSource {
public:
    static constexpr int Kept = memory::DrawsPerDeal;

    explicit RecentDraws(quint64 seed)
        : engine_(seed)
    {}
    void reseed() override {}
    float next() override
    {
        // 24 random bits: every value a float can hold exactly in [0, 1).
        const float u = float(engine_() >> 40) * 0x1p-24f;
        recent_[std::size_t(draws_ % Kept)] = u;
        ++draws_;
        return u;
    }
    qint64 draws() const { return draws_; }
    // The last Kept draws, the oldest first.
    std::deque<float> last() const
    {
        std::deque<float> out;
        for (qint64 i = std::max<qint64>(0, draws_ - Kept); i < draws_; ++i)
            out.push_back(recent_[std::size_t(i % Kept)]);
        return out;
    }

private:
    std::mt19937_64 engine_;
    std::array<float, Kept> recent_{};
    qint64 draws_ = 0;
};

using support::click;

// A click that opens or leaves a window; the activations it causes arrive before the next one,
// as they do for a child.
void go(QWidget *w)
{
    click(w);
    QCoreApplication::processEvents();
}

// Heap in use and resident size, in KiB, once the event queue is empty.
struct Footprint {
    qint64 heapKb = 0;
    qint64 rssKb = 0;

    static Footprint now()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        malloc_trim(0);
        return {qint64(mallinfo2().uordblks / 1024), support::statusKb("VmRSS:")};
    }
};

class Player {
public:
    support::StartedProgram p;
    RecentDraws *random = new RecentDraws(20061205);
    int rightAnswers = 0;
    int expectedRight = 0;
    // Random draws up to the deal of the last game played.
    qint64 dealtUpTo = 0;

    Player()
    {
        p->setRandom(std::unique_ptr<RandomSource>(random));
        go(button(p.form(Role::WelcomeScreen), "cmdkombinnen"));
    }
    Form &wordGame() const { return p.form(support::game("woord")); }
    Form &memory() const { return p.form(support::game("memo")); }
    Form &choice() const { return p.form(Role::ChoiceScreen); }

    // One turn: the start button, number n, the answer in one of four ways, the check.
    // False, with a warning, when the screen is not as the turn left it.
    bool wordTurn(int turn)
    {
        const support::WordGamePage w(wordGame());
        controls::TextBox *txtnaam = w.txtnaam;
        click(w.cmdkies);
        controls::PictureButton *number = w.numbers[std::size_t(turn) % w.numbers.size()];
        click(number);
        const QString word = number->tag();
        bool right = true;
        switch (turn % 4) {
        case 0: // letter by letter
            clickLetters(word);
            break;
        case 1: // one letter wrong
            clickLetters(word.left(word.size() - 1) + QLatin1Char(word.endsWith(u'z') ? 'a' : 'z'));
            right = false;
            break;
        case 2: // typed, with blanks around it
            QTest::keyClicks(txtnaam, QStringLiteral(" %1 ").arg(word));
            break;
        case 3: // letters, a typed correction that the next letter click undoes
            clickLetters(word.left(2));
            QTest::keyClick(txtnaam, Qt::Key_Backspace);
            clickLetters(word.mid(2));
            break;
        }
        click(w.cmdcontrole);
        const bool presents = w.imgbeloning->isVisible();
        expectedRight += right;
        rightAnswers += presents;
        if (presents != right || txtnaam->isEnabled() || !w.cmdstop->isVisible()) {
            qWarning("turn %d (%s): judged wrongly", turn, qPrintable(word));
            return false;
        }
        // Now and then the child leaves the game and comes back (not on a block's last turn,
        // which leaves through the stop button the check has just shown).
        if (turn % 100 == 49) {
            go(w.cmdstop);
            go(button(choice(), "cmdplus"));
        }
        QCoreApplication::processEvents();
        return true;
    }

    void clickLetters(const QString &letters)
    {
        for (QChar c : letters)
            click(button(wordGame(), "cmdCHR", c.unicode() - u'a'));
    }

    // One game: two misses, then every pair. The window is left and opened again now and then,
    // which deals the next game; otherwise "Nieuw spel" does.
    bool memoryGame(int game)
    {
        if (game % 10 == 9) {
            go(button(memory(), "cmdExit"));
            go(button(choice(), "cmdmin"));
        } else {
            click(button(memory(), "cmdNew"));
        }
        const support::MemoryGamePage w(memory());
        // Where the pairs lie: the shuffle and deal replayed with the draws of the deal on the
        // table. Every deal takes 15 draws and nothing else draws, so those are the last 15; the
        // game opened by "memo" is dealt already, and "Nieuw spel" does nothing then.
        const qint64 drawn = random->draws();
        if (drawn <= dealtUpTo || drawn % memory::DrawsPerDeal != 0) {
            qWarning("game %d: %lld draws so far, %lld at the previous game", game,
                     static_cast<long long>(drawn), static_cast<long long>(dealtUpTo));
            return false;
        }
        dealtUpTo = drawn;
        support::ScriptedRandom replay(random->last());
        memory::CardFaces faces;
        memory::shuffle(qint16(memory::CardCount), faces, replay);
        memory::facesFromShuffle(faces);
        std::array<std::vector<int>, memory::FaceCount> under;
        for (int i = 0; i < memory::CardCount; ++i)
            under[size_t(faces(i))].push_back(i);
        // Misses: the first card of face 0 with the first of face 1, and the same with 2 and 3.
        // Each stays face up until the next card is pressed, which turns it down first.
        int shownA = -1, shownB = -1;
        for (int k : {0, 2}) {
            w.clickCard(under[size_t(k)][0]);
            if (shownA >= 0 && (w.board()[shownA] != u'#' || w.board()[shownB] != u'#')) {
                qWarning("game %d: the next card left a miss face up: %s", game, qPrintable(w.board()));
                return false;
            }
            shownA = under[size_t(k)][0];
            shownB = under[size_t(k + 1)][0];
            w.clickCard(shownB);
            if (w.board()[shownA] != QChar(u'0' + k) || w.board()[shownB] != QChar(u'0' + k + 1)) {
                qWarning("game %d: a miss is not shown: %s", game, qPrintable(w.board()));
                return false;
            }
        }
        for (const std::vector<int> &pair : under) {
            w.clickCard(pair[0]);
            w.clickCard(pair[1]);
        }
        QCoreApplication::processEvents();
        // Two misses and a turn a pair.
        const QString turns = QString::number(2 + memory::PairCount);
        if (w.buttons() != turns + QStringLiteral(" new &Uit")) {
            qWarning("game %d: ended as %s", game, qPrintable(w.buttons()));
            return false;
        }
        return true;
    }
};

} // namespace

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::setUpApplication(); }

    void manyTurnsAndGamesDoNotGrow()
    {
        support::ClosingClock closingClock;
        QElapsedTimer clock;
        clock.start();
        Player player;
        go(button(player.choice(), "cmdplus"));
        Form &w = player.wordGame();
        Form *memory = nullptr;

        std::vector<Footprint> footprints;
        int turns = 0, games = 0;
        for (int block = 0; block < Blocks; ++block) {
            if (memory) {
                go(button(*memory, "cmdExit"));
                go(button(player.choice(), "cmdplus"));
            }
            for (int i = 0; i < TurnsPerBlock; ++i)
                QVERIFY(player.wordTurn(turns++));
            go(button(w, "cmdstop"));
            go(button(player.choice(), "cmdmin"));
            memory = &player.memory();
            for (int i = 0; i < GamesPerBlock; ++i)
                QVERIFY(player.memoryGame(games++));
            footprints.push_back(Footprint::now());
        }
        QCOMPARE(player.rightAnswers, player.expectedRight);

        QStringList heap, rss;
        for (const Footprint &f : footprints) {
            heap << QString::number(f.heapKb);
            rss << QString::number(f.rssKb);
        }
        qInfo("%d turns and %d games in %lld ms", turns, games, static_cast<long long>(clock.elapsed()));
        qInfo("heap in use after each block, KiB: %s", qPrintable(heap.join(u' ')));
        qInfo("resident size after each block, KiB: %s", qPrintable(rss.join(u' ')));
        const Footprint &warm = footprints.front();
        const Footprint &last = footprints.back();
        qInfo("after the warm-up block: heap %+lld KiB, resident %+lld KiB%s",
              static_cast<long long>(last.heapKb - warm.heapKb),
              static_cast<long long>(last.rssKb - warm.rssKb),
              FootprintMeaningful ? "" : " (not judged under AddressSanitizer)");
        QVERIFY2(!FootprintMeaningful || last.heapKb - warm.heapKb <= HeapSlackKb,
                 qPrintable(QStringLiteral("heap grew by %1 KiB").arg(last.heapKb - warm.heapKb)));
        QVERIFY2(!FootprintMeaningful || last.rssKb - warm.rssKb <= RssSlackKb,
                 qPrintable(QStringLiteral("resident size grew by %1 KiB").arg(last.rssKb - warm.rssKb)));

        // Every window still works: one more turn and game checked in full, then the closing
        // screen to the end.
        go(button(*memory, "cmdExit"));
        go(button(player.choice(), "cmdplus"));
        click(button(w, "cmdkies"));
        for (const wordgame::Word &word : wordgame::Words)
            QVERIFY(button(w, word.button)->isVisible());
        click(button(w, "cmdpaard"));
        QCOMPARE(support::label(w, "lblnaam")->text(), QStringLiteral("paard"));
        QVERIFY(support::picture(w, "imgbeeld", 12)->isVisible());
        QCOMPARE(support::elements(w, "cmdCHR").size(), 26);
        controls::TextBox *txtnaam = support::textBox(w, "txtnaam");
        QVERIFY(txtnaam->text().isEmpty());
        player.clickLetters(QStringLiteral("paard"));
        QCOMPARE(txtnaam->text(), QStringLiteral("paard"));
        click(button(w, "cmdcontrole"));
        QVERIFY(support::picture(w, "imgbeloning")->isVisible());
        QVERIFY(!support::picture(w, "imgstraf")->isVisible());
        go(button(w, "cmdstop"));
        QVERIFY(!w.isVisible());
        QVERIFY(player.p.form(Role::MainWindow).isEnabled());

        go(button(player.choice(), "cmdmin"));
        QVERIFY(player.memoryGame(games));
        QCOMPARE(support::label(*memory, "lblGuesses")->text(), QStringLiteral("10"));
        go(button(*memory, "cmdExit"));
        QVERIFY(!memory->isVisible());
        QVERIFY(player.choice().isVisible());

        go(button(player.choice(), "Command1"));
        Form &info = player.p.form(Role::ClosingScreen);
        for (int tick = 1; tick <= closing::LastTick; ++tick)
            QVERIFY(closingClock.tick(info));
        QCOMPARE(player.p.ends, 0);
        QVERIFY(closingClock.tick(info));
        QCOMPARE(player.p.ends, 1);
    }
};

QTEST_MAIN(TestSoak)
#include "program_soak.moc"
