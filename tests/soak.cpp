// A soak: 10,000 word-game turns and 1,000 memory games in one program, played with real clicks
// and keys. After a warm-up the process must not grow, and afterwards every window still works.
#include "frminfo.h"
#include "frmmecenaat1.h"
#include "frmmemory.h"
#include "frmsint.h"
#include "frmsplash.h"
#include "mdiform2.h"
#include "monkey_support.h"
#include "support.h"

#include <QElapsedTimer>
#include <QtTest>

#include <malloc.h>

using reliability::SeededRandom;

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

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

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
        return {qint64(mallinfo2().uordblks / 1024), reliability::statusKb("VmRSS:")};
    }
};

class Player {
public:
    support::StartedProgram p;
    SeededRandom *random = new SeededRandom(20061205);
    int rightAnswers = 0;
    int expectedRight = 0;

    Player()
    {
        p->setRandom(std::unique_ptr<RandomSource>(random));
        go(p->frmmecenaat1().cmdkombinnen);
    }
    Frmsint &sint() const { return p->frmsint(); }
    FrmMemory &memory() const { return p->frmMemory(); }

    // One turn: the start button, number n, the answer in one of four ways, the check.
    // False, with a warning, when the screen is not as the turn left it.
    bool wordTurn(int turn)
    {
        Frmsint &w = sint();
        const int n = turn % 15;
        click(w.cmdkies);
        click(w.numberButtons[n]);
        const QString word = w.numberButtons[n]->tag();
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
            QTest::keyClicks(w.txtnaam, QStringLiteral(" %1 ").arg(word));
            break;
        case 3: // letters, a typed correction that the next letter click undoes
            clickLetters(word.left(2));
            QTest::keyClick(w.txtnaam, Qt::Key_Backspace);
            clickLetters(word.mid(2));
            break;
        }
        click(w.cmdcontrole);
        expectedRight += right;
        rightAnswers += w.imgbeloning->isVisible();
        if (w.imgbeloning->isVisible() != right || w.txtnaam->isEnabled() || !w.cmdstop->isVisible()) {
            qWarning("turn %d (%s): judged wrongly", turn, qPrintable(word));
            return false;
        }
        // Now and then the child leaves the game and comes back.
        if (turn % 100 == 99) {
            go(w.cmdstop);
            go(p->frmSplash().cmdplus);
        }
        QCoreApplication::processEvents();
        return true;
    }

    void clickLetters(const QString &letters)
    {
        for (QChar c : letters)
            click(sint().cmdCHR[c.unicode() - u'a']);
    }

    // One game: two misses, then every pair. The window is left and opened again now and then,
    // which deals the next game; otherwise "Nieuw spel" does.
    bool memoryGame(int game)
    {
        FrmMemory &w = memory();
        if (game % 10 == 9) {
            go(w.cmdExit);
            go(p->frmSplash().cmdmin);
        } else {
            click(w.cmdNew);
        }
        const MemoryProbe m(w);
        std::array<std::vector<int>, 8> under;
        for (int i = 0; i < 16; ++i)
            under[size_t(m.cardFace(i))].push_back(i);
        // Misses: the first card of face 0 with the first of face 1, and the same with 2 and 3.
        for (int k : {0, 2}) {
            click(w.imgHidden[under[size_t(k)][0]]);
            click(w.imgHidden[under[size_t(k + 1)][0]]);
        }
        for (const std::vector<int> &pair : under) {
            click(w.imgHidden[pair[0]]);
            click(w.imgHidden[pair[1]]);
        }
        QCoreApplication::processEvents();
        if (w.lblGuesses->text() != QLatin1String("10") || w.cmdExit->text() != QLatin1String("&Uit") ||
            !w.cmdNew->isEnabled()) {
            qWarning("game %d: ended with %s turns, %s", game, qPrintable(w.lblGuesses->text()),
                     qPrintable(w.cmdExit->text()));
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
        reliability::MuteClosingTimer mute;
        qApp->installEventFilter(&mute);
        QElapsedTimer clock;
        clock.start();
        Player player;
        Frmsint &w = player.sint();
        go(player.p->frmSplash().cmdplus);
        FrmMemory *memory = nullptr;

        std::vector<Footprint> footprints;
        int turns = 0, games = 0;
        for (int block = 0; block < Blocks; ++block) {
            if (memory) {
                go(memory->cmdExit);
                go(player.p->frmSplash().cmdplus);
            }
            for (int i = 0; i < TurnsPerBlock; ++i)
                QVERIFY(player.wordTurn(turns++));
            go(w.cmdstop);
            go(player.p->frmSplash().cmdmin);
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
        go(memory->cmdExit);
        go(player.p->frmSplash().cmdplus);
        click(w.cmdkies);
        for (auto *b : w.numberButtons)
            QVERIFY(b->isVisible());
        click(w.cmdpaard);
        QCOMPARE(w.lblnaam->text(), QStringLiteral("paard"));
        QVERIFY(w.imgbeeld[12]->isVisible());
        QCOMPARE(w.cmdCHR.count(), 26);
        QVERIFY(w.txtnaam->text().isEmpty());
        player.clickLetters(QStringLiteral("paard"));
        QCOMPARE(w.txtnaam->text(), QStringLiteral("paard"));
        click(w.cmdcontrole);
        QVERIFY(w.imgbeloning->isVisible());
        QVERIFY(!w.imgstraf->isVisible());
        go(w.cmdstop);
        QVERIFY(!w.isVisible());
        QVERIFY(player.p->mdiForm2().isEnabled());

        go(player.p->frmSplash().cmdmin);
        QVERIFY(player.memoryGame(games));
        QCOMPARE(memory->lblGuesses->text(), QStringLiteral("10"));
        go(memory->cmdExit);
        QVERIFY(!memory->isVisible());
        QVERIFY(player.p->frmSplash().isVisible());

        go(player.p->frmSplash().Command1);
        Frminfo &info = player.p->frminfo();
        for (int tick = 1; tick <= 150; ++tick)
            info.Timer1_Timer();
        QCOMPARE(player.p.ends, 0);
        info.Timer1_Timer();
        QCOMPARE(player.p.ends, 1);
        qApp->removeEventFilter(&mute);
    }
};

QTEST_MAIN(TestSoak)
#include "soak.moc"
