// SPDX-License-Identifier: GPL-3.0-or-later
// The memory game window, played through real clicks on its cards and buttons.
#include "controls.h"
#include "game.h"
#include "games.h"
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

// What the faces are called on the screen and in the voice, by face number.
const QStringList HalvesTitles{"dak", "paard", "Piet", "mijter", "Sinterklaas", "klomp", "staf", "zak"};
const QStringList HalvesClips{"beeld_dak",  "beeld_paard", "beeld_piet", "beeld_mijter",
                              "beeld_sint", "beeld_klomp", "beeld_staf", "beeld_zak"};

using support::click;

// A press and what follows it; an empty board or buttons is not looked at.
struct Step {
    QString press;
    QString board;
    QString buttons;
    QStringList heard;
    QStringList said = {};
};

// A started program with scripted draws, on the choice screen.
struct Game {
    StartedProgram p;
    support::ScriptedRandom *random = new support::ScriptedRandom;

    explicit Game(QSize screen = QSize(1280, 1024))
        : p(screen)
    {
        p->setRandom(std::unique_ptr<RandomSource>(random));
        click(button(p.form(Role::WelcomeScreen), "cmdkombinnen"));
    }
    Form &w() const { return p.form(support::game("memo")); }
    controls::PictureControl *card(int i) const { return picture(w(), "imgHidden", i); }

    // "memo" on the choice screen, with the draws for one deal.
    Form &openMemo(float u = 0.5f)
    {
        pushDeal(u);
        click(button(p.form(Role::ChoiceScreen), "cmdmin"));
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

Q_DECLARE_METATYPE(Step)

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
        QVERIFY(!g.p.form(Role::ChoiceScreen).isVisible());
        QVERIFY(!g.p.form(Role::MainWindow).isEnabled());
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

    // What the window makes of a turn, press by press: what the cards show, the counter and the
    // buttons, what screen readers are told and what the voice says; a row for each way through
    // the window (a first card, a miss and its time, a pair, a press that covers a shown miss, one
    // ignored with it or without, stop and a new game, the last pair). The rules themselves, case by
    // case, are memory_logic's table of turns. Presses: a card's number, "stop" (the second
    // button), "new" ("Nieuw spel", with the halves deal) and "time" (the time a miss is shown is
    // over). Deal: HalvesBoard, faces 0 dak, 1 paard, 2 Piet, 3 mijter, 4 Sinterklaas, 5 klomp,
    // 6 staf, 7 zak.
    void turns_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        const QString down = allDown();
        QTest::newRow("miss shown, then down together when its time is over")
            << QList<Step>{{"0", "0###############", "0 - &Stop", {"dak"}},
                           {"1", "01##############", "1 - &Stop", {"dak en paard, geen paar"}},
                           {"time", down, "1 - &Stop", {}},
                           {"time", down, "1 - &Stop", {}},
                           {"0", "0###############", "1 - &Stop", {"dak"}},
                           {"15", "0##############0", "2 - &Stop", {"paar gevonden, dak"}, {"beeld_dak"}}};
        QTest::newRow("miss, then a quick press on a third card")
            << QList<Step>{{"0", "0###############", "0 - &Stop", {"dak"}},
                           {"1", "01##############", "1 - &Stop", {"dak en paard, geen paar"}},
                           {"4", "####2###########", "1 - &Stop", {"Piet"}},
                           {"time", "####2###########", "1 - &Stop", {}},
                           {"9", "####2####2######", "2 - &Stop", {"paar gevonden, Piet"}, {"beeld_piet"}}};
        QTest::newRow("miss, then a press on a found card")
            << QList<Step>{{"1", "#1##############", "0 - &Stop", {"paard"}},
                           {"2", "#11#############", "1 - &Stop", {"paar gevonden, paard"}, {"beeld_paard"}},
                           {"0", "011#############", "1 - &Stop", {"dak"}},
                           {"3", "0115############", "2 - &Stop", {"dak en klomp, geen paar"}},
                           {"2", "#11#############", "2 - &Stop", {}},
                           {"0", "011#############", "2 - &Stop", {"dak"}}};
        QTest::newRow("miss, then stop: both stay as they stand")
            << QList<Step>{{"0", "0###############", "0 - &Stop", {"dak"}},
                           {"1", "01##############", "1 - &Stop", {"dak en paard, geen paar"}},
                           {"stop", "01##############", "1 new &Uit", {"gestopt"}},
                           {"time", "01##############", "1 new &Uit", {}},
                           {"4", "01##############", "1 new &Uit", {}},
                           {"new", down, "0 - &Stop", {"nieuw spel"}}};
        // Seven pairs first, the eighth the last: its message also tells the end.
        QList<Step> lastPair;
        QString board = down;
        for (auto [a, b] : HalvesPairs.mid(0, 7)) {
            board[a] = HalvesBoard[a];
            board[b] = HalvesBoard[b];
            const QString face = HalvesTitles[HalvesBoard[a].digitValue()];
            const QString clip = HalvesClips[HalvesBoard[a].digitValue()];
            const QString turns = QString::number(lastPair.size() / 2 + 1) + " - &Stop";
            lastPair << Step{QString::number(a), "", "", {face}}
                     << Step{QString::number(b), board, turns, {"paar gevonden, " + face}, {clip}};
        }
        lastPair << Step{"7", "", "7 - &Stop", {"zak"}}
                 << Step{"14",
                         HalvesBoard,
                         "8 new &Uit",
                         {"paar gevonden, zak. Alle paren gevonden in 8 beurten."},
                         {"beeld_zak"}}
                 << Step{"3", HalvesBoard, "8 new &Uit", {}};
        QTest::newRow("the last pair ends the game") << lastPair;
    }
    void turns()
    {
        QFETCH(QList<Step>, steps);
        Game g;
        support::MissClock missTime;
        support::Announcements screenReader;
        const support::RecordingSpeaker &voice = support::listenTo(g.p);
        Form &w = g.openMemo();
        screenReader.take();
        int number = 0;
        for (const Step &step : steps) {
            ++number;
            if (step.press == QLatin1String("time")) {
                missTime.tick(w);
            } else if (step.press == QLatin1String("stop")) {
                click(button(w, "cmdExit"));
            } else if (step.press == QLatin1String("new")) {
                g.pushDeal(0.5f);
                click(button(w, "cmdNew"));
            } else {
                g.clickCard(step.press.toInt());
            }
            const QString at = QStringLiteral("step %1 (%2)").arg(number).arg(step.press);
            if (!step.board.isEmpty())
                QVERIFY2(g.board() == step.board, qPrintable(at + ": board " + g.board()));
            if (!step.buttons.isEmpty())
                QVERIFY2(g.buttons() == step.buttons, qPrintable(at + ": buttons " + g.buttons()));
            const QStringList heard = screenReader.take();
            QVERIFY2(heard == step.heard, qPrintable(at + ": heard " + heard.join(" / ")));
            QVERIFY2(voice.said == step.said, qPrintable(at + ": said " + voice.said.join(" / ")));
            const_cast<support::RecordingSpeaker &>(voice).said.clear();
        }
        QVERIFY(w.isVisible());
        QCOMPARE(g.p.ends, 0);
    }

    // A miss leaves both faces on the screen for the time it is shown, then both go down on their
    // own; the second face is painted before the press is done.
    void missShowsTheSecondFaceThenTurnsBothDown()
    {
        Game g;
        Form &w = g.openMemo();
        QVERIFY(QTest::qWaitForWindowExposed(w.client()));
        PaintLog log;
        g.card(1)->installEventFilter(&log);
        g.clickCard(0);
        g.clickCard(1);
        QCOMPARE(log.painted, QStringList{"beeld_paard"});
        auto *shown = w.findChild<QTimer *>(QStringLiteral("missShown"));
        QVERIFY(shown && shown->isActive());
        QCOMPARE(shown->interval(), memory::MissShownMs);
        QCOMPARE(g.buttons(), QStringLiteral("1 - &Stop"));
        QTRY_COMPARE_WITH_TIMEOUT(g.board(), allDown(), 10 * memory::MissShownMs);
        QCOMPARE(g.buttons(), QStringLiteral("1 - &Stop"));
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
        QVERIFY(g.p.form(Role::ChoiceScreen).isVisible());
        QVERIFY(g.p.form(Role::MainWindow).isEnabled());
        QCOMPARE(g.p->activeForm(), &g.p.form(Role::ChoiceScreen));
        QCOMPARE(g.board(), "#11####7########"); // kept while hidden

        // The next "memo" deals a new game, from a fresh seed.
        g.openMemo(0.0f);
        QVERIFY(w.isVisible());
        QVERIFY(!g.p.form(Role::MainWindow).isEnabled());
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
        Form &choice = g.p.form(Role::ChoiceScreen);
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
        QCOMPARE(g.card(5)->accessibleName(), QStringLiteral("kaart 6, rij 2 plaats 2, mijter"));
        g.clickCard(6); // the pair: both stay up and say so
        QCOMPARE(g.card(6)->accessibleName(), QStringLiteral("kaart 7, rij 2 plaats 3, mijter"));
        support::MissClock missTime;
        g.clickCard(0);
        g.clickCard(1); // a miss: both up for a while, then both down again
        QCOMPARE(g.card(1)->accessibleName(), QStringLiteral("kaart 2, rij 1 plaats 2, paard"));
        QVERIFY(missTime.tick(g.w()));
        QCOMPARE(g.card(0)->accessibleName(), QStringLiteral("kaart 1, rij 1 plaats 1"));
        QCOMPARE(g.card(1)->accessibleName(), QStringLiteral("kaart 2, rij 1 plaats 2"));
    }

    // Tab goes through the cards row by row after the counter's line and before "Nieuw spel",
    // found or not, in a game or not.
    void tabGoesThroughTheCardsInReadingOrder()
    {
        Game g;
        Form &w = g.openMemo();
        QVERIFY(QTest::qWaitForWindowActive(w.client()));
        QTRY_COMPARE(QApplication::focusWidget(), button(w, "cmdExit"));
        g.clickCard(1);
        g.clickCard(2); // a pair: found cards still take the focus
        button(w, "cmdExit")->setFocus(Qt::TabFocusReason);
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

    // Each arrow moves the focus one card in the grid and keeps it at the board's edge; found cards
    // take the focus like any other, so the grid keeps its shape. Moving turns nothing. A row for
    // each key, from and onto a found card, and one edge: every step of the grid, corners and
    // edges, is in memory_logic's table.
    void arrowKeysMoveInTheGrid_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        const int left = Qt::Key_Left, right = Qt::Key_Right, up = Qt::Key_Up, down = Qt::Key_Down;
        QTest::newRow("middle, left") << 5 << left << 4;
        QTest::newRow("middle, up onto a found card") << 5 << up << 1;
        QTest::newRow("middle, down") << 5 << down << 9;
        QTest::newRow("right, from a found card") << 2 << right << 3;
        QTest::newRow("right edge, right: the focus stays") << 7 << right << 7;
    }
    // An arrow that finds no card its way says so to a screen reader; a move says nothing of its
    // own (the card that takes the focus says its name).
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
        support::Announcements screenReader;
        QTest::keyClick(g.card(from), Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), g.card(to));
        QCOMPARE(g.board(), board);
        QCOMPARE(g.guesses(), QStringLiteral("1"));
        QCOMPARE(screenReader.heard,
                 from == to ? QStringList{QStringLiteral("Hier is de rand.")} : QStringList{});
    }

    // A click or a tap on a card moves the keyboard focus there, so that the keys go on from the
    // card the child pressed, but shows no focus mark, as the mouse is in use; the next key shows
    // it.
    void pressOnACardTakesTheFocusUnmarked_data()
    {
        QTest::addColumn<bool>("tap");
        QTest::newRow("click") << false;
        QTest::newRow("tap") << true;
    }
    void pressOnACardTakesTheFocusUnmarked()
    {
        QFETCH(bool, tap);
        Game g;
        Form &w = g.openMemo();
        QVERIFY(QTest::qWaitForWindowActive(w.client()));
        QTRY_COMPARE(QApplication::focusWidget(), button(w, "cmdExit"));
        controls::PictureControl *card = g.card(5);
        static quint64 at = 5'000'000;
        at += 100'000;
        const QPoint centre = card->mapToGlobal(card->rect().center());
        if (tap) {
            support::TouchScreen board;
            board.tap(1, centre, at);
        } else {
            support::clickAt(centre, at);
        }
        QTRY_COMPARE(QApplication::focusWidget(), card);
        QVERIFY(g.board().at(5) != '#'); // and turned
        QCOMPARE(g.board().count('#'), memory::CardCount - 1);
        QVERIFY(!controls::keyboardInUse());
        const QImage clicked = card->grab().toImage();
        card->clearFocus();
        const QImage unfocused = card->grab().toImage();
        QCOMPARE(clicked, unfocused);
        card->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(card, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), g.card(6));
        QTest::keyClick(g.card(6), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), card);
        QVERIFY(controls::keyboardInUse());
        QVERIFY(card->grab().toImage() != unfocused);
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
        turn(1); // a miss: one turn, both shown until the next card
        QCOMPARE(g.board(), "01" + QString(memory::CardCount - 2, '#'));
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

        support::click(label(w, "Label1")); // the mouse, off the cards: the focus stays, the mark goes
        QCOMPARE(QApplication::focusWidget(), card);
        QCOMPARE(card->grab().toImage(), unfocused);
    }

    // Screen readers: cards are buttons they can press, and a press says what it turned (the
    // messages themselves are in the table of turns).
    void cardsArePressableForScreenReaders()
    {
        Game g;
        Form &w = g.openMemo();
        QAccessibleInterface *card = QAccessible::queryAccessibleInterface(g.card(0));
        QCOMPARE(card->role(), QAccessible::Button);
        QCOMPARE(card->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(g.board(), "0" + QString(memory::CardCount - 1, '#'));
        QCOMPARE(support::announced(w), QStringLiteral("dak"));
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
        QCOMPARE(g.board(), "01" + QString(memory::CardCount - 2, '#'));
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
