// SPDX-License-Identifier: GPL-3.0-or-later
// The memory game window, played through real clicks on its cards and buttons.
#include "controls.h"
#include "games.h"
#include "shuffle.h"
#include "support.h"

#include <QAccessible>
#include <QApplication>
#include <QMainWindow>
#include <QWindow>
#include <QtTest>

using support::button;
using support::label;
using support::picture;
using support::StartedProgram;

namespace {

// With every draw at one half the deal is (worked out by hand) 0115233742546670: face 0 under
// cards 0 and 15, face 1 under 1 and 2, and so on.
const QString HalvesBoard = QStringLiteral("0115233742546670");
const QList<std::pair<int, int>> HalvesPairs{{0, 15}, {1, 2},  {4, 9},   {5, 6},
                                             {8, 11}, {3, 10}, {12, 13}, {7, 14}};

using support::click;

// A started program with scripted draws, on the choice screen.
struct Game {
    StartedProgram p;
    support::ScriptedRandom *random = new support::ScriptedRandom;

    explicit Game(QSize screen = QSize(1280, 1024))
        : p(screen)
    {
        p->setRandom(std::unique_ptr<RandomSource>(random));
        click(button(p.form("frmmecenaat1"), "cmdkombinnen"));
    }
    Form &w() const { return p.form("frmMemory"); }
    controls::PictureControl *card(int i) const { return picture(w(), "imgHidden", i); }

    // "memo" on the choice screen, with the draws for one deal.
    Form &openMemo(float u = 0.5f)
    {
        pushDeal(u);
        click(button(p.form("frmSplash"), "cmdmin"));
        return w();
    }
    void pushDeal(float u)
    {
        for (int i = 0; i < memory::DrawsPerDeal; ++i)
            random->push(u);
    }
    support::MemoryGamePage page() const { return support::MemoryGamePage(w()); }
    void clickCard(int i) { page().clickCard(i); }
    QString board() const { return page().board(); }
    QString guesses() const { return label(w(), "lblGuesses")->text(); }
    QString buttons() const { return page().buttons(); }
};

QString allDown()
{
    return QString(memory::CardCount, '#');
}

// Records, for each paint of a card, the picture it showed then.
class PaintLog : public QObject {
public:
    QStringList painted;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            painted << static_cast<controls::PictureControl *>(o)->picture().name();
        return false;
    }
};

} // namespace

class TestMemoryWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { support::setUpApplication(); }

    void layoutAsDefined()
    {
        Game g;
        Form &w = g.openMemo();
        QWidget *win = w.client();
        QVERIFY(win->isWindow());
        QVERIFY(!win->parentWidget());
        QCOMPARE(win->windowTitle(), QStringLiteral("ZOEK DE TWEE GELIJKE FIGUREN"));
        QVERIFY(!win->windowIcon().isNull());
        QCOMPARE(win->size(), QSize(364, 457));
        QCOMPARE(win->minimumSize(), win->maximumSize());
        const Qt::WindowFlags flags = win->windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(win->windowHandle()->transientParent(), g.p.mainWindow()->windowHandle());
        QCOMPARE(win->palette().color(QPalette::Window), QColor(0, 128, 0));

        struct Expect {
            QWidget *w;
            QRect px;
        };
        for (const Expect &e : {Expect{button(w, "cmdNew"), {72, 408, 105, 33}},
                                {label(w, "Label1"), {24, 8, 129, 33}},
                                {label(w, "lblGuesses"), {168, 8, 89, 33}},
                                {button(w, "cmdExit"), {184, 408, 105, 33}},
                                {label(w, "Label2"), {264, 8, 89, 33}}}) {
            QCOMPARE(e.w->geometry(), e.px);
            QVERIFY(e.w->isVisible());
        }
        QCOMPARE(button(w, "cmdNew")->text(), QStringLiteral("&Nieuw spel"));
        QCOMPARE(label(w, "Label1")->text(), QStringLiteral("Je raadt"));
        QCOMPARE(label(w, "Label2")->text(), QStringLiteral("keer"));
        QCOMPARE(button(w, "cmdNew")->font().pixelSize(), 13);
        QCOMPARE(label(w, "lblGuesses")->font().pixelSize(), 24);
        QVERIFY(label(w, "lblGuesses")->font().bold());

        QCOMPARE(support::elements(w, "imgHidden").size(), 16);
        for (int i = 0; i < 16; ++i) {
            controls::PictureControl *card = g.card(i);
            QCOMPARE(card->geometry(), QRect(8 + 88 * (i % 4), 48 + 88 * (i / 4), 81, 81));
            QVERIFY(card->isVisible());
            QVERIFY(card->stretch());
        }
        QVERIFY(!picture(w, "imgBack")->isVisible());
        QCOMPARE(picture(w, "imgBack")->picture().name(), QStringLiteral("kaart_rug"));
        const QStringList faces{"beeld_dak",  "beeld_paard", "beeld_piet", "beeld_mijter",
                                "beeld_sint", "beeld_klomp", "beeld_staf", "beeld_zak"};
        QCOMPARE(support::elements(w, "imgChoice").size(), 8);
        for (int k = 0; k < 8; ++k) {
            controls::PictureControl *source = picture(w, "imgChoice", k);
            QCOMPARE(source->picture().name(), faces[k]);
            QVERIFY(!source->isVisible());
        }
        // Tab order: "&Nieuw spel" then "&Uit"; the labels and cards take no focus.
        QWidget *next = button(w, "cmdNew")->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        QCOMPARE(next, button(w, "cmdExit"));
    }

    // Centred on the screen on its outer size, once the frame is known: the offscreen platform
    // frames a window with 2 px on every side, so the outer size is 368 x 461 px, 5520 x 6915 twips.
    void centredOnTheOuterSize_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("at");
        // (19200 - 5520) / 2 = 6840 twips, (15360 - 6915) / 2 = 4222.5 twips: 456 px and 281.5 px,
        // which rounds to even.
        QTest::newRow("1280 x 1024") << QSize(1280, 1024) << QPoint(456, 282);
        QTest::newRow("1024 x 768") << QSize(1024, 768) << QPoint(328, 154);
    }
    void centredOnTheOuterSize()
    {
        QFETCH(QSize, screen);
        QFETCH(QPoint, at);
        Game g(screen);
        Form &w = g.openMemo();
        QVERIFY(QTest::qWaitForWindowExposed(w.client()));
        QCOMPARE(w.client()->frameGeometry().size(), QSize(368, 461));
        QCOMPARE(w.client()->pos(), at);
    }

    void openingDealsANewGame()
    {
        Game g;
        Form &w = g.openMemo();
        QVERIFY(w.isVisible());
        QVERIFY(w.isEnabled());
        QVERIFY(!g.p.form("frmSplash").isVisible());
        QVERIFY(!g.p.form("MDIForm2").isEnabled());
        QCOMPARE(g.board(), allDown());
        QCOMPARE(g.buttons(), QStringLiteral("0 - &Stop"));
        QCOMPARE(g.random->reseeds(), 1);
        QCOMPARE(g.random->drawsTaken(), memory::DrawsPerDeal);
    }

    void perfectGameEndsAtEight()
    {
        Game g;
        Form &w = g.openMemo();
        QVERIFY(QTest::qWaitForWindowActive(w.client()));
        QString expected = allDown();
        int turns = 0;
        for (auto [a, b] : HalvesPairs) {
            g.clickCard(a);
            g.clickCard(b);
            expected[a] = HalvesBoard[a];
            expected[b] = HalvesBoard[b];
            QCOMPARE(g.board(), expected);
            QCOMPARE(g.guesses(), QString::number(++turns));
        }
        QCOMPARE(g.board(), HalvesBoard);
        QCOMPARE(g.buttons(), QStringLiteral("8 new &Uit"));
        QVERIFY(button(w, "cmdNew")->hasFocus());
        QVERIFY(w.isVisible()); // the game is over, the window stays
        QCOMPARE(g.p.ends, 0);
    }

    // Two different faces: one turn counted, both cards down at once, the second face having
    // been painted before they went down.
    void missCountsOneAndTurnsBothDown()
    {
        Game g;
        Form &w = g.openMemo();
        QVERIFY(QTest::qWaitForWindowExposed(w.client()));
        PaintLog log;
        g.card(1)->installEventFilter(&log);
        g.clickCard(0);
        QCOMPARE(g.board(), "0" + QString(memory::CardCount - 1, '#'));
        g.clickCard(1);
        QCOMPARE(log.painted, QStringList{"beeld_paard"});
        QCOMPARE(g.board(), allDown());
        QCOMPARE(g.buttons(), QStringLiteral("1 - &Stop"));

        // The next turn starts afresh: card 0 and its partner make a pair.
        g.clickCard(15);
        g.clickCard(0);
        QCOMPARE(g.board(), "0" + QString(14, '#') + "0");
        QCOMPARE(g.guesses(), QStringLiteral("2"));
    }

    // Clicks that change nothing at all, and are not counted.
    void ignoredClicks_data()
    {
        QTest::addColumn<QList<int>>("before"); // cards clicked first; -1 clicks "&Stop"
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("board");
        QTest::newRow("found card, first of a turn") << QList<int>{1, 2} << 2 << "#11" + QString(13, '#');
        QTest::newRow("found card, second of a turn") << QList<int>{1, 2, 0} << 1 << "011" + QString(13, '#');
        QTest::newRow("first card again") << QList<int>{4} << 4 << "####2" + QString(11, '#');
        QTest::newRow("after stop") << QList<int>{4, -1} << 9 << "####2" + QString(11, '#');
        QTest::newRow("after the game")
            << QList<int>{0, 15, 1, 2, 4, 9, 5, 6, 8, 11, 3, 10, 12, 13, 7, 14} << 3 << HalvesBoard;
    }
    void ignoredClicks()
    {
        QFETCH(QList<int>, before);
        QFETCH(int, card);
        QFETCH(QString, board);
        Game g;
        Form &w = g.openMemo();
        for (int c : before) {
            if (c < 0)
                click(button(w, "cmdExit"));
            else
                g.clickCard(c);
        }
        QCOMPARE(g.board(), board);
        const QString buttons = g.buttons();
        g.clickCard(card);
        g.clickCard(card);
        QCOMPARE(g.board(), board);
        QCOMPARE(g.buttons(), buttons);
    }

    // A found pair says what it shows; a miss, an ignored click and the buttons say nothing.
    void speaks_data()
    {
        QTest::addColumn<QList<int>>("cards"); // -1 clicks the second button
        QTest::addColumn<QStringList>("said");
        QTest::newRow("found pair") << QList<int>{1, 2} << QStringList{"beeld_paard"};
        QTest::newRow("first card only") << QList<int>{1} << QStringList{};
        QTest::newRow("miss") << QList<int>{1, 3} << QStringList{};
        QTest::newRow("found card again") << QList<int>{1, 2, 2, 1} << QStringList{"beeld_paard"};
        QTest::newRow("after stop") << QList<int>{-1, 1, 2} << QStringList{};
        QTest::newRow("whole game") << QList<int>{0, 15, 1, 2, 4, 9, 5, 6, 8, 11, 3, 10, 12, 13, 7, 14}
                                    << QStringList{"beeld_dak",  "beeld_paard", "beeld_piet", "beeld_mijter",
                                                   "beeld_sint", "beeld_klomp", "beeld_staf", "beeld_zak"};
    }
    void speaks()
    {
        QFETCH(QList<int>, cards);
        QFETCH(QStringList, said);
        Game g;
        const support::RecordingSpeaker &voice = support::listenTo(g.p);
        Form &w = g.openMemo();
        for (int c : cards) {
            if (c < 0)
                click(button(w, "cmdExit"));
            else
                g.clickCard(c);
        }
        QCOMPARE(voice.said, said);
    }

    // The first card clicked again leaves the turn waiting for its second card.
    void firstCardAgainKeepsTheTurn()
    {
        Game g;
        g.openMemo();
        g.clickCard(4);
        g.clickCard(4);
        g.clickCard(9);
        QCOMPARE(g.board(), "####2####2######");
        QCOMPARE(g.guesses(), QStringLiteral("1"));
    }

    void stopMidTurnThenLeaveThenPlayAgain()
    {
        Game g;
        Form &w = g.openMemo();
        g.clickCard(1);
        g.clickCard(2);
        g.clickCard(7);
        click(button(w, "cmdExit"));
        QCOMPARE(g.board(), "#11####7########");
        QCOMPARE(g.buttons(), QStringLiteral("1 new &Uit"));
        QVERIFY(w.isVisible());

        click(button(w, "cmdExit"));
        QVERIFY(!w.isVisible());
        QVERIFY(w.isLoaded());
        QVERIFY(g.p.form("frmSplash").isVisible());
        QVERIFY(g.p.form("MDIForm2").isEnabled());
        QCOMPARE(g.p->activeForm(), &g.p.form("frmSplash"));
        QCOMPARE(g.board(), "#11####7########"); // kept while hidden

        // The next "memo" deals a new game, from a fresh seed.
        g.openMemo(0.0f);
        QVERIFY(w.isVisible());
        QVERIFY(!g.p.form("MDIForm2").isEnabled());
        QCOMPARE(g.board(), allDown());
        QCOMPARE(g.buttons(), QStringLiteral("0 - &Stop"));
        QCOMPARE(g.random->reseeds(), 2);
        // The all-zero deal: face 1 under cards 0 and 8.
        g.clickCard(0);
        g.clickCard(8);
        QCOMPARE(g.board(), "1#######1#######");
    }

    // The keyboard goes to the first control in tab order that can take it: with "&Nieuw spel"
    // disabled while a game runs, the second button. Shown again, the window gives it back to
    // the control that had it; the choice screen too.
    void keyboardFocusOnShowing()
    {
        Game g;
        Form &choice = g.p.form("frmSplash");
        QVERIFY(QTest::qWaitForWindowActive(g.p.mainWindow()));
        QTRY_COMPARE(QApplication::focusWidget(), button(choice, "cmdplus"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button(choice, "cmdmin"));
        g.pushDeal(0.5f);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // "memo"
        Form &w = g.w();
        QVERIFY(w.isVisible());
        QVERIFY(QTest::qWaitForWindowActive(w.client()));
        QTRY_COMPARE(QApplication::focusWidget(), button(w, "cmdExit"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // "&Stop"
        QCOMPARE(g.buttons(), QStringLiteral("0 new &Uit"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), button(w, "cmdNew"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // "&Uit"
        QVERIFY(!w.isVisible());
        QTRY_COMPARE(g.p.mainWindow()->focusWidget(), button(choice, "cmdmin"));

        // A window manager activates the main window when the game goes; offscreen nobody does.
        g.p.mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g.p.mainWindow()));
        QTRY_COMPARE(QApplication::focusWidget(), button(choice, "cmdmin"));
        g.pushDeal(0.5f);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(w.isVisible());
        QVERIFY(QTest::qWaitForWindowActive(w.client()));
        QTRY_COMPARE(QApplication::focusWidget(), button(w, "cmdExit"));
    }

    // "&Nieuw spel" deals again without reseeding.
    void newGameButtonDeals()
    {
        Game g;
        Form &w = g.openMemo();
        g.clickCard(1);
        g.clickCard(2);
        click(button(w, "cmdExit"));
        g.pushDeal(0.0f);
        click(button(w, "cmdNew"));
        QCOMPARE(g.board(), allDown());
        QCOMPARE(g.buttons(), QStringLiteral("0 - &Stop"));
        QCOMPARE(g.random->reseeds(), 1);
        QCOMPARE(g.random->drawsTaken(), 30);
        g.clickCard(7);
        g.clickCard(15);
        QCOMPARE(g.board(), "#######0#######0");
    }

    // Switching to another application and back is no activation: the game goes on.
    void returnFromAnotherApplicationKeepsTheGame()
    {
        Game g;
        Form &w = g.openMemo();
        QVERIFY(QTest::qWaitForWindowActive(w.client()));
        g.clickCard(1);
        g.clickCard(2);
        g.clickCard(4);

        QWidget other;
        other.setWindowTitle(QStringLiteral("another application"));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w.client()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.client()));

        QCOMPARE(g.random->reseeds(), 1);
        QCOMPARE(g.board(), "#11#2###########");
        g.clickCard(9);
        QCOMPARE(g.board(), "#11#2####2######");
        QCOMPARE(g.guesses(), QStringLiteral("2"));
    }

    // A window manager that offers a minimise button all the same gets the game straight back.
    void minimisedComesBackWithItsGame()
    {
        Game g;
        Form &w = g.openMemo();
        QVERIFY(QTest::qWaitForWindowActive(w.client()));
        g.clickCard(4);
        w.client()->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(!w.client()->isMinimized());
        QVERIFY(w.isVisible());
        QCOMPARE(g.board(), "####2###########");
        QCOMPARE(g.random->reseeds(), 1);
    }

    // What a screen reader says of a card: its place, and face up what it shows.
    void cardsNameTheirPlaceAndFace()
    {
        Game g;
        g.openMemo();
        QCOMPARE(g.card(5)->accessibleName(), QStringLiteral("kaart 6, rij 2 plaats 2"));
        g.clickCard(5); // face 3 (the mitre) under card 5 in this deal
        QCOMPARE(g.card(5)->accessibleName(), QStringLiteral("kaart 6, rij 2 plaats 2: mijter"));
        g.clickCard(6); // the pair: both stay up and say so
        QCOMPARE(g.card(6)->accessibleName(), QStringLiteral("kaart 7, rij 2 plaats 3: mijter"));
        g.clickCard(0);
        g.clickCard(1); // a miss: both down again
        QCOMPARE(g.card(0)->accessibleName(), QStringLiteral("kaart 1, rij 1 plaats 1"));
        QCOMPARE(g.card(1)->accessibleName(), QStringLiteral("kaart 2, rij 1 plaats 2"));
    }

    // Tab goes through the cards row by row after the counter's line and before "Nieuw spel",
    // found or not, in a game or not; a click turns a card without moving the focus to it.
    void tabGoesThroughTheCardsInReadingOrder()
    {
        Game g;
        Form &w = g.openMemo();
        QVERIFY(QTest::qWaitForWindowActive(w.client()));
        QTRY_COMPARE(QApplication::focusWidget(), button(w, "cmdExit"));
        g.clickCard(1);
        g.clickCard(2); // a pair: found cards still take the focus
        QCOMPARE(QApplication::focusWidget(), button(w, "cmdExit"));
        for (int i = 0; i < memory::CardCount; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), g.card(i));
        }
        // "Nieuw spel" is disabled while the game runs.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button(w, "cmdExit"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // "&Stop"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), button(w, "cmdNew"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), g.card(memory::CardCount - 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button(w, "cmdNew"));
    }

    // The arrows move one card in the grid and stop at the board's edge; found cards take the
    // focus like any other, so the grid keeps its shape. Moving turns nothing.
    void arrowKeysMoveInTheGrid_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        const int left = Qt::Key_Left, right = Qt::Key_Right, up = Qt::Key_Up, down = Qt::Key_Down;
        QTest::newRow("top left corner, left") << 0 << left << 0;
        QTest::newRow("top left corner, up") << 0 << up << 0;
        QTest::newRow("top left corner, down") << 0 << down << 4;
        QTest::newRow("top right corner, right") << 3 << right << 3;
        QTest::newRow("top right corner, up") << 3 << up << 3;
        QTest::newRow("top right corner, left") << 3 << left << 2;
        QTest::newRow("bottom left corner, down") << 12 << down << 12;
        QTest::newRow("bottom left corner, left") << 12 << left << 12;
        QTest::newRow("bottom right corner, right") << 15 << right << 15;
        QTest::newRow("bottom right corner, down") << 15 << down << 15;
        QTest::newRow("bottom right corner, up") << 15 << up << 11;
        QTest::newRow("right edge, right: no wrap to the next row") << 7 << right << 7;
        QTest::newRow("left edge, left: no wrap to the row above") << 8 << left << 8;
        QTest::newRow("bottom edge, down") << 13 << down << 13;
        QTest::newRow("middle, left") << 5 << left << 4;
        QTest::newRow("middle, right") << 5 << right << 6;
        QTest::newRow("middle, up onto a found card") << 5 << up << 1;
        QTest::newRow("middle, down") << 5 << down << 9;
        QTest::newRow("onto a found card") << 0 << right << 1;
        QTest::newRow("from a found card") << 2 << right << 3;
    }
    void arrowKeysMoveInTheGrid()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        Game g;
        Form &w = g.openMemo();
        QVERIFY(QTest::qWaitForWindowActive(w.client()));
        g.clickCard(1);
        g.clickCard(2); // cards 1 and 2: a pair found
        const QString board = g.board();
        g.card(from)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(g.card(from), Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), g.card(to));
        QCOMPARE(g.board(), board);
        QCOMPARE(g.guesses(), QStringLiteral("1"));
    }

    // Space and Enter turn the focused card as a click does: a whole game by the keyboard.
    void keysTurnCardsAsClicks_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void keysTurnCardsAsClicks()
    {
        QFETCH(int, key);
        Game g;
        Form &w = g.openMemo();
        QVERIFY(QTest::qWaitForWindowActive(w.client()));
        auto turn = [&](int i) {
            g.card(i)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(g.card(i), Qt::Key(key));
        };
        turn(0);
        turn(0); // the first card again: nothing
        QCOMPARE(g.board(), "0" + QString(memory::CardCount - 1, '#'));
        // A key held down turns one card: its repeats change nothing.
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(g.card(1), &repeat);
        QCOMPARE(g.board(), "0" + QString(memory::CardCount - 1, '#'));
        turn(1); // a miss: one turn, both down
        QCOMPARE(g.board(), allDown());
        QCOMPARE(g.guesses(), QStringLiteral("1"));
        for (auto [a, b] : HalvesPairs) {
            turn(a);
            turn(b);
        }
        QCOMPARE(g.board(), HalvesBoard);
        QCOMPARE(g.buttons(), QStringLiteral("9 new &Uit"));
        QCOMPARE(QApplication::focusWidget(), button(w, "cmdNew"));
        turn(3); // the game is over: nothing
        QCOMPARE(g.guesses(), QStringLiteral("9"));
    }

    // The focused card shows the strong mark while the keyboard is in use, and nothing more than
    // before once the mouse is.
    void focusMarkOnlyForTheKeyboard()
    {
        Game g;
        Form &w = g.openMemo();
        QVERIFY(QTest::qWaitForWindowActive(w.client()));
        controls::PictureControl *card = g.card(5);
        const QImage unfocused = card->grab().toImage();
        QTRY_COMPARE(QApplication::focusWidget(), button(w, "cmdExit"));
        for (int i = 0; i <= 5; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), card);
        const QImage marked = card->grab().toImage();
        QCOMPARE(marked.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(marked.pixelColor(1, card->height() / 2), QColor(Qt::black));
        QCOMPARE(marked.pixelColor(2, 2), QColor(Qt::white));
        QCOMPARE(marked.pixelColor(card->width() - 3, card->height() / 2), QColor(Qt::white));
        QCOMPARE(marked.pixelColor(card->width() / 2, card->height() / 2),
                 unfocused.pixelColor(card->width() / 2, card->height() / 2));

        g.clickCard(0); // the mouse: the focus stays, the mark goes
        QCOMPARE(QApplication::focusWidget(), card);
        QCOMPARE(card->grab().toImage(), unfocused);
    }

    // Screen readers: cards are buttons they can press; a found pair and the end are said
    // without moving the focus, in one message at the end.
    void screenReadersHearPairsAndTheEnd()
    {
        Game g;
        Form &w = g.openMemo();
        QAccessibleInterface *card = QAccessible::queryAccessibleInterface(g.card(0));
        QCOMPARE(card->role(), QAccessible::Button);
        QCOMPARE(card->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(g.board(), "0" + QString(memory::CardCount - 1, '#'));
        QCOMPARE(support::announced(w), QString());

        g.clickCard(15); // face 0: the roof
        QCOMPARE(support::announced(w), QStringLiteral("paar gevonden: dak"));
        g.clickCard(1);
        g.clickCard(4); // a miss says nothing new
        QCOMPARE(support::announced(w), QStringLiteral("paar gevonden: dak"));
        for (auto [a, b] : HalvesPairs.mid(1)) {
            g.clickCard(a);
            g.clickCard(b);
        }
        QCOMPARE(support::announced(w),
                 QStringLiteral("paar gevonden: zak; alle paren gevonden in 9 beurten"));
    }

    // A game past 32767 turns stops counting there and goes on.
    void counterStopsAt32767()
    {
        Game g;
        g.openMemo();
        // 32766 misses (faces 0 and 1), played through the cards' click signal to stay quick.
        controls::PictureControl *first = g.card(0), *second = g.card(1);
        for (int turn = 0; turn < 32766; ++turn) {
            emit first->clicked();
            emit second->clicked();
        }
        QCOMPARE(g.guesses(), QStringLiteral("32766"));
        QCOMPARE(g.board(), allDown());
        g.clickCard(0);
        g.clickCard(1);
        QCOMPARE(g.guesses(), QStringLiteral("32767"));
        g.clickCard(0);
        g.clickCard(1);
        QCOMPARE(g.guesses(), QStringLiteral("32767"));
        g.clickCard(0);
        g.clickCard(15);
        QCOMPARE(g.guesses(), QStringLiteral("32767"));
        QCOMPARE(g.board(), "0" + QString(14, '#') + "0");
        QCOMPARE(g.p.ends, 0);
    }
};

QTEST_MAIN(TestMemoryWindow)
#include "memory_window.moc"
