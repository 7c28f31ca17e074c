// SPDX-License-Identifier: GPL-3.0-or-later
// The memory game's shuffle, deal, turns and the keyboard's steps on the board, without widgets.
#include "draws.h"
#include "game.h"
#include "shuffle.h"

#include <QtTest>

#include <cmath>

using memory::Int16Array;
using support::ScriptedRandom;

namespace {

// The largest float under 1, one step of 2^-24 below it. It tests the top end of floor(u * j) + 1:
// for j = 16 the product is 16 - 2^-20, so the floor is 15 and r = 16, still inside the list. A
// draw of exactly 1 would give r = 17.
constexpr float JustBelowOne = 0x1.fffffep-1f;

std::deque<float> draws(int count, float u)
{
    // Round brackets matter: with braces the compiler would take the two values as a list of
    // elements, not as a count and a value.
    return std::deque<float>(std::size_t(count), u);
}

// A board as a short string: the face index under each card, row by row.
template <class Array> QString board(const Array &cardFace)
{
    // Card i is character i only while each face is a single digit, which holds for faces 0 to 7.
    // Element 16 of a dealt array is left out, as it belongs to no card.
    QString s;
    for (int i = 0; i < memory::CardCount; ++i)
        s += QString::number(cardFace(i));
    return s;
}

// A game dealt with every draw at one half: 0115233742546670.
memory::Game halvesGame()
{
    // The script holds the draws of one deal and is gone when this returns. Turning cards takes no
    // random source, and a second deal has to be handed its own, as counterStopsAt32767 does.
    ScriptedRandom random(draws(memory::DrawsPerDeal, 0.5f));
    memory::Game game;
    game.deal(random);
    return game;
}

// The cards as a short string: the face of a card face up, '*' for a found card, '#' face down.
QString shown(const memory::Game &game)
{
    QString s;
    for (int i = 0; i < memory::CardCount; ++i) {
        // Each state must add exactly one character, or the later cards slip out of place in the
        // string. A found card hides its face, so a pair just made reads "**" and cannot be
        // mistaken for two cards that are merely face up.
        switch (game.card(i)) {
        case memory::Card::Down:
            s += u'#';
            break;
        case memory::Card::Up:
            s += QString::number(game.faceOf(i));
            break;
        case memory::Card::Found:
            s += u'*';
            break;
        }
    }
    return s;
}

// Builds the words the turns table expects, in a fixed order: the outcome, then " after covering",
// then ", over". Changing a word or the order here means changing the rows as well.
QString outcomeOf(const memory::Game::Turn &turn)
{
    using Outcome = memory::Game::Turn::Outcome;
    QString s;
    switch (turn.outcome) {
    case Outcome::Ignored:
        s = QStringLiteral("ignored");
        break;
    case Outcome::FirstCard:
        s = QStringLiteral("first");
        break;
    case Outcome::Pair:
        s = QStringLiteral("pair");
        break;
    case Outcome::Miss:
        s = QStringLiteral("miss");
        break;
    }
    // Covering is told apart from the outcome because one press can do both: it turns a shown miss
    // down and then counts as a first card, or is ignored because it hit a found card.
    if (turn.coveredMiss)
        s += QStringLiteral(" after covering");
    // The flag belongs to the press that ends the game: the last pair reads "pair, over", and a
    // press after it plain "ignored".
    if (turn.gameOver)
        s += QStringLiteral(", over");
    return s;
}

} // namespace

// Qt Test calls a slot once for each row made by the slot of the same name ending in _data. The
// class has no fields and each call builds its own arrays, games and random source, so rows and
// tests can be added, dropped or run alone in any order.
class TestMemoryLogic : public QObject {
    Q_OBJECT
private slots:
    // Durstenfeld from the top down: r = floor(u * j) + 1 picks the partner of position j.
    void shuffleGivesThePermutationOfItsDraws_data()
    {
        // QFETCH looks a column up by this name and exact type, so both must agree with the slot
        // that reads it. A row needs items - 1 draws, the first for the highest position. Row
        // "four" goes 1 2 3 4, then 4 2 3 1 (1 and 4 trade), then 4 3 2 1 (2 and 3 trade), and its
        // last draw moves nothing.
        QTest::addColumn<int>("items");
        QTest::addColumn<QList<float>>("draws");
        QTest::addColumn<QList<int>>("expected");
        // j = 4: r = 1; j = 3: r = 2; j = 2: r = 2 (stays).
        QTest::newRow("four") << 4 << QList<float>{0.0f, 0.5f, 0.9f} << QList<int>{4, 3, 2, 1};
        // j = 5: r = 5; j = 4: r = 1; j = 3: r = 3; j = 2: r = 1.
        QTest::newRow("five") << 5 << QList<float>{0.99f, 0.0f, 0.7f, 0.3f} << QList<int>{2, 4, 3, 1, 5};
        // This row and the next sit on either side of the step in the floor: 0.49 * 2 = 0.98 gives
        // r = 1, a swap, while 0.5 * 2 = 1 gives r = 2, so the item stays.
        QTest::newRow("two, swapped") << 2 << QList<float>{0.49f} << QList<int>{2, 1};
        QTest::newRow("two, kept") << 2 << QList<float>{0.5f} << QList<int>{1, 2};
        // Every r = j: nothing moves.
        QTest::newRow("sixteen, all just below one")
            << 16 << QList<float>(15, JustBelowOne)
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        // Every r = 1: each top element trades with the first, which rotates the list by one.
        QTest::newRow("sixteen, all zero")
            << 16 << QList<float>(15, 0.0f)
            << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1};
        // r = floor(j / 2) + 1, worked out by hand.
        QTest::newRow("sixteen, all halves")
            << 16 << QList<float>(15, 0.5f)
            << QList<int>{1, 10, 2, 14, 3, 12, 4, 16, 5, 11, 6, 13, 7, 15, 8, 9};
    }
    void shuffleGivesThePermutationOfItsDraws()
    {
        QFETCH(int, items);
        // Within this slot the name hides the draws() helper above, so the script is built from
        // the list directly.
        QFETCH(QList<float>, draws);
        QFETCH(QList<int>, expected);
        ScriptedRandom random(std::deque<float>(draws.begin(), draws.end()));
        // Filled with 100 to 116, values that the shuffle never deals out and that differ by
        // place, so a stray write or swap outside the items shows up. It also proves that the
        // shuffle writes the numbers 1 to items itself and does not rely on what the list held.
        Int16Array<0, 16> list;
        for (int i = 0; i <= 16; ++i)
            list(i) = qint16(100 + i);
        memory::shuffle(qint16(items), list, random);

        QList<int> got;
        for (int i = 1; i <= items; ++i)
            got << list(i);
        QCOMPARE(got, expected);
        // Position 1 has no partner left to pick, so n items cost n - 1 draws: 15 for the sixteen
        // cards. The scripts of a fixed length elsewhere depend on this count.
        QCOMPARE(random.drawsTaken(), items - 1);
        // Seeding is left to the caller; a shuffle that reseeded would disturb the sequence in the
        // middle of a game session.
        QCOMPARE(random.reseeds(), 0);
        // Element 0 and everything above the items are left alone.
        QCOMPARE(list(0), qint16(100));
        for (int i = items + 1; i <= 16; ++i)
            QCOMPARE(list(i), qint16(100 + i));
    }

    // One item or none: no draw; none writes nothing at all.
    void fewItems_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<QList<int>>("expected"); // elements 0 to 2 afterwards
        // Numbering the items comes before any draw, so a single item still overwrites element 1
        // with 1, while its neighbours keep their 7.
        QTest::newRow("one") << 1 << QList<int>{7, 1, 7};
        QTest::newRow("none") << 0 << QList<int>{7, 7, 7};
        QTest::newRow("negative") << -3 << QList<int>{7, 7, 7};
    }
    void fewItems()
    {
        QFETCH(int, items);
        QFETCH(QList<int>, expected);
        ScriptedRandom random; // any draw would throw
        Int16Array<0, 2> list;
        for (int i = 0; i <= 2; ++i)
            list(i) = 7;
        memory::shuffle(qint16(items), list, random);
        // The extra brackets keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE((QList<int>{list(0), list(1), list(2)}), expected);
        QCOMPARE(random.drawsTaken(), 0);
    }

    // Every access is checked against the array's declared bounds.
    void shuffleOutsideTheBoundsFails_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        // Five items need elements 1 to 5, but the bounds end at 3.
        QTest::newRow("too short") << 5 << 0 << 3;
        // There is room for three items here, but under the indices 2 to 4. What fails is the
        // missing element 1, not the size.
        QTest::newRow("no element 1") << 3 << 2 << 4;
    }
    void shuffleOutsideTheBoundsFails()
    {
        QFETCH(int, items);
        QFETCH(int, lower);
        QFETCH(int, upper);
        // Both bounds are inclusive, hence the + 1: 0 to 3 takes four elements, 2 to 4 takes
        // three.
        std::vector<qint16> storage(std::size_t(upper - lower + 1));
        // One draw more than the shuffle could use, so that a script running dry cannot be what
        // throws.
        ScriptedRandom random(draws(items, 0.0f));
        QVERIFY_THROWS_EXCEPTION(memory::SubscriptOutOfRange,
                                 memory::shuffle(qint16(items), {storage.data(), lower, upper}, random));
    }

    void arrayBounds()
    {
        // Both bounds belong to the array, which makes three elements. The indices 3 and -1 are
        // the nearest ones outside at either end.
        Int16Array<0, 2> a;
        a(2) = 5;
        QCOMPARE(a(2), qint16(5));
        QVERIFY_THROWS_EXCEPTION(memory::SubscriptOutOfRange, a(3));
        QVERIFY_THROWS_EXCEPTION(memory::SubscriptOutOfRange, a(-1));
    }

    // The deal: shuffle 1 to 16, then fold the numbers onto eight faces and move down one place.
    void dealFromScriptedDraws_data()
    {
        QTest::addColumn<float>("u");
        QTest::addColumn<QString>("expected");
        // The shuffle leaves 2, 3, ... 16, 1. Number n becomes face (n - 1) mod 8, so 2 gives 1, 8
        // gives 7, 9 gives 0 and the closing 1 gives 0. Numbers eight apart share a face, which is
        // what makes the pairs.
        QTest::newRow("all zero") << 0.0f << "1234567012345670";
        QTest::newRow("all just below one") << JustBelowOne << "0123456701234567";
        // From the shuffled 1 10 2 14 3 12 4 16 5 11 6 13 7 15 8 9: 10 and 2 both give face 1, 14
        // gives 5, 16 gives 7. Most turn tests below are written for this board.
        QTest::newRow("all halves") << 0.5f << "0115233742546670";
    }
    void dealFromScriptedDraws()
    {
        QFETCH(float, u);
        QFETCH(QString, expected);
        ScriptedRandom random(draws(15, u));
        memory::CardFaces cardFace;
        // The order is fixed: the shuffle fills elements 1 to 16, and the fold then reads those
        // numbers and leaves the faces in 0 to 15.
        memory::shuffle(16, cardFace, random);
        memory::facesFromShuffle(cardFace);
        QCOMPARE(board(cardFace), expected);
        // Moving down copies and does not clear, so element 16 still holds the face of the last
        // card.
        QCOMPARE(cardFace(16), cardFace(15));
    }

    // Whatever the draws, each face lies under exactly two cards.
    void everyDealHoldsEightPairs()
    {
        // These draws are not scripted, so the test may claim only what holds for any order of the
        // cards.
        ClockRandom random;
        QSet<QString> boards;
        for (int round = 0; round < 500; ++round) {
            memory::CardFaces cardFace;
            memory::shuffle(16, cardFace, random);
            memory::facesFromShuffle(cardFace);
            int perFace[memory::FaceCount] = {};
            for (int i = 0; i < memory::CardCount; ++i) {
                // Must come before the count: a face outside 0 to 7 would index past the end of
                // perFace. A failed check leaves the slot at once.
                QVERIFY2(cardFace(i) >= 0 && cardFace(i) < memory::FaceCount, qPrintable(board(cardFace)));
                ++perFace[cardFace(i)];
            }
            for (int k = 0; k < memory::FaceCount; ++k)
                QVERIFY2(perFace[k] == 2, qPrintable(board(cardFace)));
            QCOMPARE(cardFace(16), cardFace(15));
            // There are 16! / 2^8, about 8 * 10^10, different boards, so 500 even deals should
            // hardly ever repeat one. The limit below lets up to nine repeats pass.
            boards.insert(board(cardFace));
        }
        // Not the same few boards over and over.
        QVERIFY2(boards.size() > 490, qPrintable(QString::number(boards.size())));
    }

    // A turn press by press, on the halves deal. Presses: a card's number, "time" (the time a
    // miss is shown is over) or "stop". After each: what the press did, the cards, the counter,
    // and whether the game runs and a miss is shown.
    void turns_data()
    {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QStringList>("expected");
        // The turn is counted at the second card, not when the miss is covered, so the counter
        // stays at 1. The second "time" finds no miss to cover and reports "-".
        QTest::newRow("miss, shown until its time is over")
            << QStringList{"0", "1", "time", "time"}
            << QStringList{"first 0############### 0 running", "miss 01############## 1 running showing",
                           "covered ################ 1 running", "- ################ 1 running"};
        QTest::newRow("pair") << QStringList{"1", "2", "time"}
                              << QStringList{"first #1############## 0 running",
                                             "pair #**############# 1 running",
                                             "- #**############# 1 running"};
        // Covering comes first, and the same press then opens the next turn: no press is lost
        // while a miss is shown.
        QTest::newRow("miss, then a third card at once")
            << QStringList{"0", "1", "4", "9"}
            << QStringList{"first 0############### 0 running", "miss 01############## 1 running showing",
                           "first after covering ####2########### 1 running",
                           "pair ####*####*###### 2 running"};
        // Card 0 is still face up when pressed. Because the miss is covered before the press is
        // judged, it counts as a face-down card and turns up again, where otherwise it would be
        // ignored.
        QTest::newRow("miss, then one of its own cards")
            << QStringList{"0", "1", "0"}
            << QStringList{"first 0############### 0 running", "miss 01############## 1 running showing",
                           "first after covering 0############### 1 running"};
        QTest::newRow("miss, then the second of its own cards")
            << QStringList{"0", "1", "1", "2"}
            << QStringList{"first 0############### 0 running", "miss 01############## 1 running showing",
                           "first after covering #1############## 1 running",
                           "pair #**############# 2 running"};
        // The press on found card 1 opens no turn, yet it still covers 0 and 3. The "time" that
        // follows therefore has nothing to do.
        QTest::newRow("miss, then a found card")
            << QStringList{"1", "2", "0", "3", "1", "time"}
            << QStringList{"first #1############## 0 running",
                           "pair #**############# 1 running",
                           "first 0**############# 1 running",
                           "miss 0**5############ 2 running showing",
                           "ignored after covering #**############# 2 running",
                           "- #**############# 2 running"};
        // Stopping ends the showing as well as the game: the faces stay up, but neither the time
        // nor a later press covers them any more.
        QTest::newRow("miss, then stop: as they stand")
            << QStringList{"0", "1", "stop", "time", "4"}
            << QStringList{"first 0############### 0 running", "miss 01############## 1 running showing",
                           "stopped 01############## 1", "- 01############## 1",
                           "ignored 01############## 1"};
        QTest::newRow("stop with a lone first card: it stays, presses are ignored")
            << QStringList{"4", "stop", "9"}
            << QStringList{"first ####2########### 0 running", "stopped ####2########### 0",
                           "ignored ####2########### 0"};
        // An ignored press leaves an open turn open: card 0 stays up as first card and the counter
        // does not move.
        QTest::newRow("found card, first and second of a turn")
            << QStringList{"1", "2", "2", "0", "1"}
            << QStringList{"first #1############## 0 running", "pair #**############# 1 running",
                           "ignored #**############# 1 running", "first 0**############# 1 running",
                           "ignored 0**############# 1 running"};
        // A card cannot pair with itself. The turn waits for another card, and 9 completes it.
        QTest::newRow("first card again")
            << QStringList{"4", "4", "9"}
            << QStringList{"first ####2########### 0 running", "ignored ####2########### 0 running",
                           "pair ####*####*###### 1 running"};
        // Eight pairs without a miss take eight turns, the fewest possible. The counter keeps its
        // 8 after the end, and the press on card 0 changes nothing.
        QTest::newRow("the last pair ends the game")
            << QStringList{"0",  "15", "1",  "2",  "4",  "9", "5",  "6", "8",
                           "11", "3",  "10", "12", "13", "7", "14", "0"}
            << QStringList{"first 0############### 0 running", "pair *##############* 1 running",
                           "first *1#############* 1 running", "pair ***############* 2 running",
                           "first ***#2##########* 2 running", "pair ***#*####*#####* 3 running",
                           "first ***#*3###*#####* 3 running", "pair ***#***##*#####* 4 running",
                           "first ***#***#4*#####* 4 running", "pair ***#***#**#*###* 5 running",
                           "first ***5***#**#*###* 5 running", "pair *******#****###* 6 running",
                           "first *******#****6##* 6 running", "pair *******#******#* 7 running",
                           "first *******7******#* 7 running", "pair, over **************** 8",
                           "ignored **************** 8"};
    }
    void turns()
    {
        QFETCH(QStringList, presses);
        QFETCH(QStringList, expected);
        memory::Game game = halvesGame();
        QStringList got;
        for (const QString &press : presses) {
            QString did;
            if (press == QLatin1String("time")) {
                // The row decides when the time is up, so no real waiting is needed. The return
                // value tells whether there was a miss to cover.
                did = game.coverMiss() ? QStringLiteral("covered") : QStringLiteral("-");
            } else if (press == QLatin1String("stop")) {
                game.stop();
                did = QStringLiteral("stopped");
            } else {
                // Text that is no number converts to 0, so a misspelt word in a row would quietly
                // press card 0.
                did = outcomeOf(game.turnCard(press.toInt()));
            }
            // The whole visible state is written out after each press, so a row also fails when a
            // press changes something it should have left alone.
            QString line = did + u' ' + shown(game) + u' ' + QString::number(game.turns());
            if (game.isRunning())
                line += QStringLiteral(" running");
            if (game.isShowingMiss())
                line += QStringLiteral(" showing");
            got << line;
        }
        QCOMPARE(got, expected);
    }

    // A game past 32767 turns stops counting there and goes on; a new deal counts from nought.
    void counterStopsAt32767()
    {
        memory::Game game = halvesGame();
        // Two turns more than a qint16 can count: without the stop the counter would wrap to
        // -32767. Each press on card 0 covers the miss of the round before, so the loop needs no
        // coverMiss().
        for (int turn = 0; turn < 32769; ++turn) {
            game.turnCard(0);
            game.turnCard(1); // a miss: faces 0 and 1
        }
        QCOMPARE(game.turns(), qint16(32767));
        // Covers the last miss of the loop and opens a new turn. Cards 0 and 15 share face 0, so
        // the next press must still find a pair although the counter stands still.
        game.turnCard(0);
        QCOMPARE(game.turnCard(15).outcome, memory::Game::Turn::Outcome::Pair);
        QCOMPARE(game.turns(), qint16(32767));
        QVERIFY(game.isRunning());
        ScriptedRandom random(draws(memory::DrawsPerDeal, 0.5f));
        game.deal(random);
        QCOMPARE(game.turns(), qint16(0));
        // The found pair is gone too: a deal resets all cards, even in the middle of a game.
        QCOMPARE(shown(game), QString(memory::CardCount, '#'));
    }

    // Presses before the first deal, and outside the board, change nothing.
    void pressesOutsideAGame()
    {
        // Never dealt, so it is not running, and a press is ignored just as after a stop.
        memory::Game game;
        QVERIFY(!game.isRunning());
        QCOMPARE(game.turnCard(0).outcome, memory::Game::Turn::Outcome::Ignored);
        memory::Game dealt = halvesGame();
        // The numbers just outside the board at either end. The game ignores them, where the
        // arrays throw for a bad index.
        QCOMPARE(dealt.turnCard(-1).outcome, memory::Game::Turn::Outcome::Ignored);
        QCOMPARE(dealt.turnCard(memory::CardCount).outcome, memory::Game::Turn::Outcome::Ignored);
        QCOMPARE(shown(dealt), QString(memory::CardCount, '#'));
    }

    // The keyboard's steps on the board of four rows of four (cards 0 to 3 the top row): one card
    // at a time, stopping at the edge, never wrapping to the next or the row above. Every corner
    // in every direction, each edge outwards, and the middle.
    void stepsInTheGrid_data()
    {
        // With four cards to a row, card = 4 * row + column: left and right change the number by
        // 1, up and down by 4. A step that would leave the board gives back the card it started
        // from.
        QTest::addColumn<int>("from");
        QTest::addColumn<memory::Step>("step");
        QTest::addColumn<int>("to");
        using memory::Step;
        QTest::newRow("top left corner, left") << 0 << Step::Left << 0;
        QTest::newRow("top left corner, up") << 0 << Step::Up << 0;
        QTest::newRow("top left corner, right") << 0 << Step::Right << 1;
        QTest::newRow("top left corner, down") << 0 << Step::Down << 4;
        QTest::newRow("top right corner, right") << 3 << Step::Right << 3;
        QTest::newRow("top right corner, up") << 3 << Step::Up << 3;
        QTest::newRow("top right corner, left") << 3 << Step::Left << 2;
        QTest::newRow("top right corner, down") << 3 << Step::Down << 7;
        QTest::newRow("bottom left corner, down") << 12 << Step::Down << 12;
        QTest::newRow("bottom left corner, left") << 12 << Step::Left << 12;
        QTest::newRow("bottom left corner, up") << 12 << Step::Up << 8;
        QTest::newRow("bottom left corner, right") << 12 << Step::Right << 13;
        QTest::newRow("bottom right corner, right") << 15 << Step::Right << 15;
        QTest::newRow("bottom right corner, down") << 15 << Step::Down << 15;
        QTest::newRow("bottom right corner, up") << 15 << Step::Up << 11;
        QTest::newRow("bottom right corner, left") << 15 << Step::Left << 14;
        QTest::newRow("top edge, up") << 2 << Step::Up << 2;
        QTest::newRow("top edge, right") << 2 << Step::Right << 3;
        // 7 + 1 = 8 is a real card, the first of the next row, so checking for 0 to 15 is not
        // enough: the column has to be checked. The next row is the same case the other way, 8 - 1
        // = 7.
        QTest::newRow("right edge, right: no wrap to the next row") << 7 << Step::Right << 7;
        QTest::newRow("left edge, left: no wrap to the row above") << 8 << Step::Left << 8;
        QTest::newRow("bottom edge, down") << 13 << Step::Down << 13;
        QTest::newRow("middle, left") << 5 << Step::Left << 4;
        QTest::newRow("middle, right") << 5 << Step::Right << 6;
        QTest::newRow("middle, up") << 5 << Step::Up << 1;
        QTest::newRow("middle, down") << 5 << Step::Down << 9;
    }
    void stepsInTheGrid()
    {
        QFETCH(int, from);
        QFETCH(memory::Step, step);
        QFETCH(int, to);
        QCOMPARE(memory::cardAfterStep(from, step), to);
    }
};

// Runs on a QCoreApplication, so no display is needed, but a test that creates widgets or pixmaps
// cannot go here. The moc file has to be included after it or the class, since the Q_OBJECT class
// is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestMemoryLogic)
#include "memory_logic.moc"
