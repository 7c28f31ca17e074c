// SPDX-License-Identifier: GPL-3.0-or-later
// The program in a classroom: a child's double-click, Enter on a focused button, a projector or a
// second monitor that changes the screens, and a screen too small for a window.
#include "boardscreen.h"
#include "controls.h"
#include "support.h"
#include "units.h"
#include "wordgame_support.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <vector>

using support::button;
using support::game;
using support::nameOf;
using support::part;
using support::StartedProgram;
using namespace Qt::StringLiterals;

namespace {

// What a child sees of the program: the windows shown, and on them each control that shows,
// with its caption, text or picture and whether it takes clicks.
QString seen(const StartedProgram &p)
{
    QStringList seen{u"ended %1 times"_s.arg(p.ends),
                     u"main window %1"_s.arg(p->mainForm().isEnabled() ? "enabled" : "disabled")};
    for (support::Window window : support::screensAndGames()) {
        const Form *f = p->existingForm(*window);
        if (!f || !f->isVisible())
            continue;
        seen << f->objectName();
        for (QWidget *c : f->client()->findChildren<QWidget *>()) {
            if (c->objectName().isEmpty() || !c->isVisibleTo(f->client()))
                continue;
            QString what = nameOf(c);
            if (auto *b = qobject_cast<QAbstractButton *>(c))
                what += u" \"%1\" %2"_s.arg(b->text(), b->isEnabled() ? "enabled" : "disabled");
            else if (auto *l = qobject_cast<QLabel *>(c))
                what += u" \"%1\""_s.arg(l->text());
            else if (auto *t = qobject_cast<QLineEdit *>(c))
                what += u" \"%1\""_s.arg(t->text());
            else if (auto *pic = qobject_cast<controls::PictureControl *>(c))
                what += u" "_s + pic->picture().name();
            seen << what;
        }
    }
    return seen.join(u'\n');
}

// Steps with real clicks to a state of the program, separated by blanks: "choice" (the welcome
// button), "memo", a word-game script after "woord" (see wordgame::play), "card:i" and
// "exit" (the memory game's second button).
bool reach(StartedProgram &p, const QString &steps)
{
    QStringList words;
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = true;
        if (step == u"choice"_s) {
            ok = support::click(button(p.form(Role::WelcomeScreen), "cmdkombinnen"));
        } else if (step == u"memo"_s) {
            ok = support::click(button(p.form(Role::ChoiceScreen), "cmdmin"));
        } else if (step.startsWith(u"card:"_s)) {
            ok = support::click(support::picture(p.form(game("memo")), "imgHidden", step.mid(5).toInt()));
        } else if (step == u"stopsign"_s) {
            ok = support::click(button(p.form(Role::ChoiceScreen), "Command1"));
        } else if (step == u"exit"_s) {
            ok = support::click(button(p.form(game("memo")), "cmdExit"));
        } else {
            ok = wordgame::play(p, step);
        }
        if (!ok)
            return false;
    }
    QCoreApplication::processEvents();
    return true;
}

// The same deals in every program of a test.
StartedProgram &seeded(StartedProgram &p)
{
    p->setRandom(std::make_unique<support::SeededRandom>(7));
    return p;
}

QPoint middleOf(const QWidget *w)
{
    return w->mapToGlobal(w->rect().center());
}

// Each test's clicks start well after the last one's.
quint64 later()
{
    static quint64 at = 1'000'000;
    at += 100'000;
    return at;
}

// What the window manager does when the screens change: it keeps the maximised main window
// maximised on its screen. (The offscreen platform has no window manager.)
void maximiseAgain(const StartedProgram &p)
{
    QMainWindow *w = p.mainWindow();
    QTRY_VERIFY(w->screen());
    w->setGeometry(w->screen()->availableGeometry());
    QCoreApplication::processEvents();
}

// A new screen configuration, as the desktop reports it.
void changeScreens(const StartedProgram &p, const QList<QRect> &screens, int primary = 0)
{
    support::setScreens(screens, primary);
    maximiseAgain(p);
    // The program hears of it once the changes of the moment are all in.
    QTest::qWait(20);
}

QString text(const QRect &r)
{
    return u"%1 x %2 at %3, %4"_s.arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QRect outerRect(const Form &f)
{
    return f.outer()->isWindow() ? f.outer()->frameGeometry() : f.outer()->geometry();
}

// Every control that shows on a window lies on its client area.
QString controlsOutside(const Form &f)
{
    QStringList outside;
    const QRect client = f.client()->rect();
    for (QWidget *c : f.client()->findChildren<QWidget *>()) {
        if (c->objectName().isEmpty() || !c->isVisibleTo(f.client()) || c->parentWidget() != f.client())
            continue;
        // The mitre wallpaper is larger than the window by its definition.
        if (c->objectName() == u"Image2"_s || c->objectName() == u"Frame1"_s)
            continue;
        if (!client.contains(c->geometry()))
            outside << nameOf(c);
    }
    return outside.join(u", "_s);
}

// A gesture of one or more fingers on the board, and the mouse's way to what the child means by
// it. Both find the middle of a control of the gesture's window by its name and index.
using Middle = std::function<QPoint(const char *control, int index)>;
struct Gesture {
    const char *name;
    const char *steps;
    support::Window window;
    std::function<void(support::TouchScreen &, const Middle &, quint64)> touch;
    std::function<void(const Middle &, quint64)> mouse;
};

// Millimetres on the screen in pixels.
int pixels(double mm)
{
    return qRound(mm / controls::millimetresPerPixel(QGuiApplication::primaryScreen()));
}

const std::vector<Gesture> &gestures()
{
    using Board = support::TouchScreen;
    // The welcome button's lower part, which lies over the choice screen's stop sign.
    const auto welcome = [](const Middle &m) { return m("cmdkombinnen", -1) + QPoint(0, 30); };
    // Two fingertips 15 mm apart: further than a double tap's second tap may land.
    const QPoint fingertip(pixels(7.5), 0);
    const auto nothing = [](const Middle &, quint64) {};
    static const std::vector<Gesture> all{
        {"two fingertips on the welcome button, lifted together", "", part(Role::WelcomeScreen),
         [=](Board &b, const Middle &m, quint64 t) {
             b.touch({{0, welcome(m) - fingertip}, {1, welcome(m) + fingertip}}, t);
             b.lift({0, 1}, t + 100);
         },
         [=](const Middle &m, quint64 t) { support::clickAt(welcome(m), t); }},
        {"two fingertips on the welcome button, lifted 40 ms apart", "", part(Role::WelcomeScreen),
         [=](Board &b, const Middle &m, quint64 t) {
             b.touch(0, welcome(m) - fingertip, t);
             b.touch(1, welcome(m) + fingertip, t + 20);
             b.lift({0}, t + 100);
             b.lift({1}, t + 140);
         },
         [=](const Middle &m, quint64 t) { support::clickAt(welcome(m), t); }},
        {"two fingertips on Stop, lifted together", "choice memo", game("memo"),
         [=](Board &b, const Middle &m, quint64 t) {
             b.touch({{0, m("cmdExit", -1) - fingertip}, {1, m("cmdExit", -1) + fingertip}}, t);
             b.lift({0, 1}, t + 100);
         },
         [](const Middle &m, quint64 t) { support::clickAt(m("cmdExit", -1), t); }},
        {"two fingertips on Stop, lifted 40 ms apart", "choice memo", game("memo"),
         [=](Board &b, const Middle &m, quint64 t) {
             b.touch(0, m("cmdExit", -1) - fingertip, t);
             b.touch(1, m("cmdExit", -1) + fingertip, t + 30);
             b.lift({1}, t + 100);
             b.lift({0}, t + 140);
         },
         [](const Middle &m, quint64 t) { support::clickAt(m("cmdExit", -1), t); }},
        {"two fingertips on a letter, lifted together", "choice woord kies 10 b", game("woord"),
         [](Board &b, const Middle &m, quint64 t) {
             b.touch({{0, m("cmdCHR", 14) - QPoint(8, 0)}, {1, m("cmdCHR", 14) + QPoint(8, 0)}}, t);
             b.lift({0, 1}, t + 100);
         },
         [](const Middle &m, quint64 t) { support::clickAt(m("cmdCHR", 14), t); }},
        {"a finger held on Stop while another taps it", "choice memo", game("memo"),
         [=](Board &b, const Middle &m, quint64 t) {
             b.touch(0, m("cmdExit", -1) - fingertip, t);
             b.tap(1, m("cmdExit", -1) + fingertip, t + 600);
             b.lift({0}, t + 800);
         },
         [](const Middle &m, quint64 t) { support::clickAt(m("cmdExit", -1), t); }},
        // The second finger lies where the first one's click brings up a number button.
        {"the start button, and a finger where the numbers come, lifted together", "choice woord",
         game("woord"),
         [](Board &b, const Middle &m, quint64 t) {
             b.touch({{0, m("cmdkies", -1)}, {1, m("cmdroe", -1)}}, t);
             b.lift({0, 1}, t + 100);
         },
         [](const Middle &m, quint64 t) { support::clickAt(m("cmdkies", -1), t); }},
        {"a palm on three letters side by side", "choice woord kies 10", game("woord"),
         [](Board &b, const Middle &m, quint64 t) {
             for (int i = 0; i < 3; ++i)
                 b.touch(i, m("cmdCHR", i), t + 40 * quint64(i));
             b.lift({0, 1, 2}, t + 600);
         },
         nothing},
        {"a palm on letters a to d, lifted one by one", "choice woord kies 10", game("woord"),
         [](Board &b, const Middle &m, quint64 t) {
             b.touch({{0, m("cmdCHR", 0)}, {1, m("cmdCHR", 1)}}, t);
             b.touch({{2, m("cmdCHR", 2)}, {3, m("cmdCHR", 3)}}, t + 250);
             for (int i = 0; i < 4; ++i)
                 b.lift({i}, t + 1000 + 30 * quint64(i));
         },
         nothing},
        {"a palm on cards 13 to 15 for 2.5 s", "choice memo", game("memo"),
         [](Board &b, const Middle &m, quint64 t) {
             for (int i = 0; i < 3; ++i)
                 b.touch(i, m("imgHidden", 13 + i), t + 20 * quint64(i));
             b.lift({0, 1, 2}, t + 2500);
         },
         nothing},
        {"a finger resting 3 s on a card", "choice memo", game("memo"),
         [](Board &b, const Middle &m, quint64 t) {
             b.touch(0, m("imgHidden", 5), t);
             b.lift({0}, t + 3000);
         },
         nothing},
        {"a slow press of 1 s on a card", "choice memo", game("memo"),
         [](Board &b, const Middle &m, quint64 t) {
             b.touch(0, m("imgHidden", 5), t);
             b.lift({0}, t + 1000);
         },
         [](const Middle &m, quint64 t) { support::clickAt(m("imgHidden", 5), t); }},
        {"two children on two cards", "choice memo", game("memo"),
         [](Board &b, const Middle &m, quint64 t) {
             b.touch(0, m("imgHidden", 5), t);
             b.touch(1, m("imgHidden", 10), t + 50);
             b.lift({0}, t + 120);
             b.lift({1}, t + 200);
         },
         [](const Middle &m, quint64 t) {
             support::clickAt(m("imgHidden", 5), t);
             support::clickAt(m("imgHidden", 10), t + 80);
         }},
        {"two fingertips on a card beside a finger resting long", "choice memo", game("memo"),
         [](Board &b, const Middle &m, quint64 t) {
             b.touch(0, m("imgHidden", 4), t);
             b.touch(1, m("imgHidden", 5) - QPoint(10, 0), t + 3000);
             b.touch(2, m("imgHidden", 5) + QPoint(10, 0), t + 3020);
             b.lift({1, 2}, t + 3100);
         },
         [](const Middle &m, quint64 t) { support::clickAt(m("imgHidden", 5), t); }},
        {"a double tap 10 mm apart on the welcome button", "", part(Role::WelcomeScreen),
         [=](Board &b, const Middle &m, quint64 t) {
             b.tap(0, welcome(m), t);
             b.tap(0, welcome(m) + QPoint(pixels(10), 0), t + 200);
         },
         [=](const Middle &m, quint64 t) { support::clickAt(welcome(m), t); }},
    };
    return all;
}

// The buttons and cards a child presses, each after the steps that show it: a run of clicks on
// each (run) and a finger's gestures (touch). A run on a letter types it each time, and a card
// face up takes no finger's gesture of its own, so those rows are for one of the two.
struct Pressed {
    const char *name, *steps;
    support::Window window;
    const char *control;
    int index;
    QPoint offset;
    bool run = true, touch = true;
};
QList<Pressed> pressedControls()
{
    return {
        // Its lower middle lies over the choice screen's stop sign.
        {"welcome button", "", part(Role::WelcomeScreen), "cmdkombinnen", -1, {0, 30}},
        {"woord", "choice", part(Role::ChoiceScreen), "cmdplus", -1, {}},
        {"memo", "choice", part(Role::ChoiceScreen), "cmdmin", -1, {}},
        {"stop sign", "choice", part(Role::ChoiceScreen), "Command1", -1, {}},
        {"start button", "choice woord", game("woord"), "cmdkies", -1, {}},
        {"number 7", "choice woord kies", game("woord"), "cmdroe", -1, {}},
        {"letter o", "choice woord kies 10 b", game("woord"), "cmdCHR", 14, {}, false, true},
        {"check", "choice woord kies 7 r o e", game("woord"), "cmdcontrole", -1, {}},
        {"stop button", "choice woord kies 7 check", game("woord"), "cmdstop", -1, {}},
        {"card face down", "choice memo", game("memo"), "imgHidden", 5, {}},
        {"card face up", "choice memo card:5", game("memo"), "imgHidden", 5, {}, true, false},
        {"second card of a turn", "choice memo card:5", game("memo"), "imgHidden", 6, {}},
        {"Stop", "choice memo", game("memo"), "cmdExit", -1, {}},
        {"Nieuw spel", "choice memo exit", game("memo"), "cmdNew", -1, {}},
        {"Uit", "choice memo exit", game("memo"), "cmdExit", -1, {}},
    };
}

} // namespace

class TestClassroom : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::setUpApplication(); }
    void cleanup() { support::setScreenSize(QSize(1280, 1024)); }

    // A run of presses on any button or card (a double-click, or an impatient child's clicks,
    // each press sooner than the classic half second after the one before) does what one click
    // does: no press of the run acts on a screen, window or control an earlier press brought up,
    // nor on a button it renamed, and a run on a card turns it once.
    void runActsOnce_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<support::Window>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("every");
        for (const Pressed &r : pressedControls()) {
            if (!r.run)
                continue;
            for (int count : {2, 3, 6, 10}) {
                for (int every : {50, 100, 150, 300, 450}) {
                    QTest::addRow("%s, %d presses %d ms apart", r.name, count, every)
                        << QString::fromLatin1(r.steps) << r.window << QString::fromLatin1(r.control)
                        << r.index << r.offset << count << every;
                }
            }
        }
    }
    void runActsOnce()
    {
        QFETCH(QString, steps);
        QFETCH(support::Window, window);
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(QPoint, offset);
        QFETCH(int, count);
        QFETCH(int, every);
        auto target = [&](StartedProgram &p) {
            return middleOf(support::control(p.form(window), qPrintable(control), index)) + offset;
        };

        // What one click does, worked out once per control.
        static QHash<QString, QString> afterOneClick;
        const QString key =
            steps + u'|' + QString::fromLatin1(window->name) + u'|' + control + u'|' + QString::number(index);
        if (!afterOneClick.contains(key)) {
            StartedProgram once;
            QVERIFY(reach(seeded(once), steps));
            support::clickAt(target(once), later());
            afterOneClick.insert(key, seen(once));
        }
        StartedProgram run;
        QVERIFY(reach(seeded(run), steps));
        support::clicksAt(target(run), later(), count, every);
        QCOMPARE(seen(run), afterOneClick.value(key));
    }

    // Clicks further apart than the grace act twice, and a double-click on a letter types it
    // twice (boot, maan): nothing under the pointer changed.
    void clicksApartOrOnTheSameButtonActTwice_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<support::Window>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<int>("gap");
        QTest::addColumn<support::Window>("shown"); // the window shown then
        QTest::addColumn<QString>("box");           // and the word game's answer box, where it matters
        // The second click lands on the stop sign: the closing screen.
        QTest::newRow("welcome button, 700 ms")
            << u""_s << part(Role::WelcomeScreen) << u"cmdkombinnen"_s << -1 << QPoint(0, 30) << 700
            << part(Role::ClosingScreen) << u""_s;
        QTest::newRow("Stop, 700 ms: stopped and left")
            << u"choice memo"_s << game("memo") << u"cmdExit"_s << -1 << QPoint() << 700
            << part(Role::ChoiceScreen) << u""_s;
        QTest::newRow("letter o, 150 ms: oo") << u"choice woord kies 10 b"_s << game("woord") << u"cmdCHR"_s
                                              << 14 << QPoint() << 150 << game("woord") << u"boo"_s;
        QTest::newRow("letter o, 450 ms: oo") << u"choice woord kies 10 b"_s << game("woord") << u"cmdCHR"_s
                                              << 14 << QPoint() << 450 << game("woord") << u"boo"_s;
    }
    void clicksApartOrOnTheSameButtonActTwice()
    {
        QFETCH(QString, steps);
        QFETCH(support::Window, window);
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(QPoint, offset);
        QFETCH(int, gap);
        QFETCH(support::Window, shown);
        QFETCH(QString, box);
        StartedProgram p;
        QVERIFY(reach(seeded(p), steps));
        QWidget *c = support::control(p.form(window), qPrintable(control), index);
        support::doubleClickAt(middleOf(c) + offset, later(), gap);
        QVERIFY(p.form(shown).isVisible());
        if (!box.isEmpty())
            QCOMPARE(support::textBox(p.form(game("woord")), "txtnaam")->text(), box);
    }

    // Fingers on an interactive whiteboard: a tap does what a click does, on every control, with
    // the touch points numbered from 1 (as X numbers them) and from 0. A double tap whose second
    // tap lands within a finger's distance (0, 8 or 14 px) does what a double-click does (once,
    // but a letter twice); one 25 mm off does what two clicks there do. A hold of 1.5 s acts
    // once; a finger that slides off does nothing; a finger resting elsewhere blocks no tap.
    void fingerActsAsAClick_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<support::Window>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("firstId");
        const char *gestures[] = {
            "tap",  "double tap 0 px", "double tap 8 px", "double tap 14 px", "double tap 25 mm",
            "hold", "drag off",        "resting finger"};
        for (const Pressed &r : pressedControls())
            for (const char *gesture : gestures)
                if (r.touch)
                    for (int firstId : {1, 0})
                        QTest::addRow("%s, %s, points from %d", r.name, gesture, firstId)
                            << QString::fromLatin1(r.steps) << r.window << QString::fromLatin1(r.control)
                            << r.index << r.offset << QString::fromLatin1(gesture) << firstId;
    }
    void fingerActsAsAClick()
    {
        QFETCH(QString, steps);
        QFETCH(support::Window, window);
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(QPoint, offset);
        QFETCH(QString, gesture);
        QFETCH(int, firstId);
        auto target = [&](StartedProgram &p) {
            return middleOf(support::control(p.form(window), qPrintable(control), index)) + offset;
        };
        // Taps a few pixels apart lie within a finger's distance of each other, taps millimetres
        // apart beyond it.
        const bool beyond = gesture.endsWith(u" mm"_s);
        int apart = gesture.startsWith(u"double tap"_s) ? gesture.section(u' ', 2, 2).toInt() : 0;
        if (beyond)
            apart = qRound(apart / controls::millimetresPerPixel(QGuiApplication::primaryScreen()));

        // The mouse's way to the same end, in a program of its own that is gone before the next.
        QString expected;
        QPoint at;
        {
            StartedProgram mouse;
            QVERIFY(reach(seeded(mouse), steps));
            at = target(mouse);
            const quint64 t = later();
            if (gesture.startsWith(u"double tap"_s)) {
                // A double-click, where the taps lie within a finger's distance; two clicks
                // where they do not.
                support::clickAt(at, t);
                support::clickAt(at + QPoint(beyond ? apart : 0, 0), t + 200);
            } else if (gesture != u"drag off"_s) {
                support::clickAt(at, t);
            }
            expected = seen(mouse);
        }

        StartedProgram touched;
        QVERIFY(reach(seeded(touched), steps));
        QCOMPARE(target(touched), at);
        support::TouchScreen board(firstId);
        const quint64 u = later();
        if (gesture == u"tap"_s) {
            board.tap(0, at, u);
        } else if (apart > 0 || gesture == u"double tap 0 px"_s) {
            board.tap(0, at, u);
            board.tap(0, at + QPoint(apart, 0), u + 200);
        } else if (gesture == u"hold"_s) {
            board.touch(0, at, u);
            board.lift({0}, u + 1500);
        } else if (gesture == u"drag off"_s) {
            board.touch(0, at, u);
            board.move(0, at + QPoint(0, 200), u + 100);
            board.lift({0}, u + 200);
        } else if (gesture == u"resting finger"_s) {
            QWidget *top = support::control(touched.form(window), qPrintable(control), index)->window();
            board.touch(1, top->mapToGlobal(QPoint(3, 3)), u);
            board.tap(0, at, u + 300);
        }
        QCOMPARE(seen(touched), expected);
    }

    // Fingers that tap at once on different controls act as clicks one after the other, in the
    // order they touched: two children at the board. Three that touched within 20 ms side by
    // side are a hand resting on the board and act nowhere; three further apart than a child's
    // hand reaches (b, o and t span 14 cm on this screen) are children again.
    void fingersAtOnce_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<support::Window>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QList<int>>("indices");
        QTest::addColumn<bool>("act");
        QTest::newRow("two cards") << u"choice memo"_s << game("memo") << u"imgHidden"_s << QList<int>{5, 6}
                                   << true;
        QTest::newRow("three cards side by side: a palm")
            << u"choice memo"_s << game("memo") << u"imgHidden"_s << QList<int>{5, 6, 9} << false;
        QTest::newRow("four corner cards, all within 10 cm: a palm")
            << u"choice memo"_s << game("memo") << u"imgHidden"_s << QList<int>{0, 3, 12, 15} << false;
        QTest::newRow("two letters") << u"choice woord kies 10 b"_s << game("woord") << u"cmdCHR"_s
                                     << QList<int>{14, 19} << true;
        QTest::newRow("three letters side by side: a palm")
            << u"choice woord kies 10"_s << game("woord") << u"cmdCHR"_s << QList<int>{0, 1, 2} << false;
        QTest::newRow("three letters beyond a hand's span")
            << u"choice woord kies 10"_s << game("woord") << u"cmdCHR"_s << QList<int>{1, 14, 19} << true;
    }
    void fingersAtOnce()
    {
        QFETCH(QString, steps);
        QFETCH(support::Window, window);
        QFETCH(QString, control);
        QFETCH(QList<int>, indices);
        QFETCH(bool, act);
        auto targetOf = [&](StartedProgram &p, int i) {
            return middleOf(support::control(p.form(window), qPrintable(control), i));
        };
        QString expected;
        {
            StartedProgram mouse;
            QVERIFY(reach(seeded(mouse), steps));
            for (int i : act ? indices : QList<int>())
                support::clickAt(targetOf(mouse, i), later());
            expected = seen(mouse);
        }

        for (int firstId : {1, 0}) {
            StartedProgram touched;
            QVERIFY(reach(seeded(touched), steps));
            support::TouchScreen board(firstId);
            const quint64 u = later();
            QList<int> fingers;
            for (int f = 0; f < indices.size(); ++f) {
                board.touch(f, targetOf(touched, indices[f]), u + quint64(f) * 10);
                fingers << f;
            }
            board.lift(fingers, u + 100);
            QCOMPARE(seen(touched), expected);
        }
    }

    // A hand on the board acts as the child means it: fingertips on one control are one press
    // (the welcome button shows the choice screen and no more; Stop reads "Uit" with the game
    // still open), a palm and a finger resting long act nowhere, two children on two controls
    // both act, a slow press acts, and a double tap a fingertip's width apart acts once.
    void gestureActsAsMeant_data()
    {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < gestures().size(); ++i)
            QTest::newRow(gestures()[i].name) << int(i);
    }
    void gestureActsAsMeant()
    {
        QFETCH(int, row);
        const Gesture &g = gestures()[std::size_t(row)];
        const auto middles = [&](StartedProgram &p) -> Middle {
            return [&p, &g](const char *control, int index) {
                return middleOf(support::control(p.form(g.window), control, index));
            };
        };
        QString expected;
        {
            StartedProgram mouse;
            QVERIFY(reach(seeded(mouse), QString::fromLatin1(g.steps)));
            g.mouse(middles(mouse), later());
            expected = seen(mouse);
        }
        for (int firstId : {1, 0}) {
            StartedProgram touched;
            QVERIFY(reach(seeded(touched), QString::fromLatin1(g.steps)));
            support::TouchScreen board(firstId);
            g.touch(board, middles(touched), later());
            QCOMPARE(seen(touched), expected);
        }
    }

    // A run on one letter types it at every press: nothing under the pointer changed.
    void letterRunTypesEveryPress_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("every");
        for (int count : {2, 3, 6, 10})
            for (int every : {50, 100, 150, 300, 450})
                QTest::addRow("%d presses %d ms apart", count, every) << count << every;
    }
    void letterRunTypesEveryPress()
    {
        QFETCH(int, count);
        QFETCH(int, every);
        StartedProgram p;
        QVERIFY(reach(seeded(p), u"choice woord kies 10 b"_s));
        QWidget *o = support::control(p.form(game("woord")), "cmdCHR", 14);
        support::clicksAt(middleOf(o), later(), count, every);
        QCOMPARE(support::textBox(p.form(game("woord")), "txtnaam")->text(), u"b"_s + QString(count, u'o'));
    }

    // Enter and keypad Enter press the focused button, as Space does, on each screen's first.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<support::Window>("window");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("key");
        QTest::addColumn<support::Window>("shown"); // the window shown then
        QTest::addColumn<QString>("then");          // and on it a control shown, or the button's new caption
        QTest::newRow("welcome") << u""_s << part(Role::WelcomeScreen) << u"cmdkombinnen"_s
                                 << int(Qt::Key_Return) << part(Role::ChoiceScreen) << u""_s;
        QTest::newRow("welcome, keypad") << u""_s << part(Role::WelcomeScreen) << u"cmdkombinnen"_s
                                         << int(Qt::Key_Enter) << part(Role::ChoiceScreen) << u""_s;
        QTest::newRow("choice") << u"choice"_s << part(Role::ChoiceScreen) << u"cmdplus"_s
                                << int(Qt::Key_Return) << game("woord") << u""_s;
        QTest::newRow("word game") << u"choice woord"_s << game("woord") << u"cmdkies"_s
                                   << int(Qt::Key_Return) << game("woord") << u"cmdroe shown"_s;
        QTest::newRow("memory game") << u"choice memo"_s << game("memo") << u"cmdExit"_s << int(Qt::Key_Enter)
                                     << game("memo") << u"&Uit"_s;
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, steps);
        QFETCH(support::Window, window);
        QFETCH(QString, first);
        QFETCH(int, key);
        QFETCH(support::Window, shown);
        QFETCH(QString, then);
        StartedProgram p;
        QVERIFY(reach(seeded(p), steps));
        Form &w = p.form(window);
        QVERIFY(QTest::qWaitForWindowActive(w.client()->window()));
        QTRY_COMPARE(QApplication::focusWidget(), support::control(w, qPrintable(first)));
        const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        QCoreApplication::processEvents();
        QVERIFY(p.form(shown).outer()->isVisible());
        if (then.endsWith(u" shown"_s))
            QVERIFY(support::control(w, qPrintable(then.section(u' ', 0, 0)))->isVisible());
        else if (!then.isEmpty())
            QCOMPARE(button(w, qPrintable(first))->text(), then);
    }

    // While the keys are in use the focused button wears two rings of two pixels over its edge,
    // black outside white, so one of them stands out on any colour; with the mouse it looks as
    // it always did.
    void focusMarkShowsWhileTheKeyboardIsInUse()
    {
        StartedProgram p;
        QVERIFY(reach(p, u"choice"_s));
        Form &choice = p.form(Role::ChoiceScreen);
        QVERIFY(QTest::qWaitForWindowActive(p.mainWindow()));
        for (const char *name : {"cmdplus", "Command1"}) {
            auto *b = button(choice, name);
            b->setFocus();
            QTRY_VERIFY(b->hasFocus());
            QTest::mouseClick(p.mdiArea()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
            b->setFocus();
            QVERIFY(!controls::keyboardInUse());
            const QImage byMouse = b->grab().toImage();
            QTest::keyClick(b, Qt::Key_Shift);
            QVERIFY(controls::keyboardInUse());
            const QImage byKeys = b->grab().toImage();
            const int w = byKeys.width(), h = byKeys.height();
            for (QPoint at : {QPoint(0, 0), QPoint(1, h / 2), QPoint(w / 2, h - 1), QPoint(w - 2, h - 2)})
                QCOMPARE(byKeys.pixelColor(at), QColor(Qt::black));
            for (QPoint at : {QPoint(2, 2), QPoint(3, h / 2), QPoint(w / 2, h - 3), QPoint(w - 4, h - 4)})
                QCOMPARE(byKeys.pixelColor(at), QColor(Qt::white));
            // The mouse's look keeps the raised edge: white at the top left, dark at the bottom right.
            QCOMPARE(byMouse.pixelColor(0, 0), QColor(Qt::white));
            QCOMPARE(byMouse.pixelColor(w - 1, h - 1), QColor(0x69, 0x69, 0x69));
        }
    }

    // A new resolution (a projector plugged in, a resolution changed): the child screen that
    // shows is centred again by its own rule, one hidden meanwhile as it shows again.
    void childScreensFollowTheScreen_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<support::Window>("screen");
        QTest::addColumn<QSize>("to");
        QTest::addColumn<QString>("back");
        QTest::newRow("welcome, to 800 x 600")
            << u""_s << part(Role::WelcomeScreen) << QSize(800, 600) << u""_s;
        QTest::newRow("choice, to 800 x 600")
            << u"choice"_s << part(Role::ChoiceScreen) << QSize(800, 600) << u""_s;
        QTest::newRow("choice, to 1920 x 1080")
            << u"choice"_s << part(Role::ChoiceScreen) << QSize(1920, 1080) << u""_s;
        QTest::newRow("closing, to 1024 x 768")
            << u"choice stopsign"_s << part(Role::ClosingScreen) << QSize(1024, 768) << u""_s;
        QTest::newRow("choice, hidden by the word game")
            << u"choice woord"_s << part(Role::ChoiceScreen) << QSize(800, 600) << u"kies 1 check stop"_s;
        QTest::newRow("choice, hidden by the memory game")
            << u"choice memo"_s << part(Role::ChoiceScreen) << QSize(1024, 768) << u"exit exit"_s;
    }
    void childScreensFollowTheScreen()
    {
        QFETCH(QString, steps);
        QFETCH(support::Window, screen);
        QFETCH(QSize, to);
        QFETCH(QString, back);
        StartedProgram p;
        QVERIFY(reach(p, steps));
        changeScreens(p, {QRect(QPoint(0, 0), to)});
        QVERIFY(reach(p, back));
        Form &f = p.form(screen);
        QVERIFY(f.isVisible());
        QCOMPARE(f.scale(), 1.0);
        QTRY_COMPARE(f.outer()->pos(),
                     support::centredCorner(to, f.client()->size() + support::ChildScreenBorders));
        QVERIFY(p.mdiArea()->viewport()->rect().contains(outerRect(f)));
    }

    // The main window restored or resized by the user (a double-click on its title bar, a teacher
    // who makes it smaller): the screen that shows is placed again by its rule within the client
    // area that is left, shown smaller only where it must be, every control in view. Maximised
    // again (by the user, or by a game that opens), it is as defined at its old place.
    void childScreensFollowTheMainWindow_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<support::Window>("screen");
        QTest::addColumn<QSize>("size");   // the main window's; none: as restored
        QTest::addColumn<QString>("game"); // a game opened after, and the way back from it
        QTest::addColumn<QString>("back");
        QTest::newRow("welcome, restored") << u""_s << part(Role::WelcomeScreen) << QSize() << u""_s << u""_s;
        QTest::newRow("welcome, 1000 x 800")
            << u""_s << part(Role::WelcomeScreen) << QSize(1000, 800) << u""_s << u""_s;
        QTest::newRow("welcome, 500 x 400")
            << u""_s << part(Role::WelcomeScreen) << QSize(500, 400) << u""_s << u""_s;
        QTest::newRow("welcome, narrow and tall")
            << u""_s << part(Role::WelcomeScreen) << QSize(300, 900) << u""_s << u""_s;
        QTest::newRow("welcome, below the smallest scale")
            << u""_s << part(Role::WelcomeScreen) << QSize(60, 40) << u""_s << u""_s;
        QTest::newRow("choice, restored")
            << u"choice"_s << part(Role::ChoiceScreen) << QSize() << u""_s << u""_s;
        QTest::newRow("choice, 700 x 500")
            << u"choice"_s << part(Role::ChoiceScreen) << QSize(700, 500) << u""_s << u""_s;
        QTest::newRow("choice, 400 x 300")
            << u"choice"_s << part(Role::ChoiceScreen) << QSize(400, 300) << u""_s << u""_s;
        QTest::newRow("closing, 640 x 420")
            << u"choice stopsign"_s << part(Role::ClosingScreen) << QSize(640, 420) << u""_s << u""_s;
        QTest::newRow("choice, restored, then the word game")
            << u"choice"_s << part(Role::ChoiceScreen) << QSize() << u"woord"_s << u"kies 1 check stop"_s;
        QTest::newRow("choice, 400 x 300, then the memory game")
            << u"choice"_s << part(Role::ChoiceScreen) << QSize(400, 300) << u"memo"_s << u"exit exit"_s;
    }
    void childScreensFollowTheMainWindow()
    {
        QFETCH(QString, steps);
        QFETCH(support::Window, screen);
        QFETCH(QSize, size);
        QFETCH(QString, game);
        QFETCH(QString, back);
        StartedProgram p;
        QMainWindow *w = p.mainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(reach(p, steps));
        Form &f = p.form(screen);
        QVERIFY(f.isVisible());
        const QSize maximised = p.mdiArea()->viewport()->size();
        const QPoint maximisedAt = f.outer()->pos();
        QCOMPARE(f.scale(), 1.0);
        const QSize defined = f.client()->size();

        w->showNormal();
        if (size.isValid())
            w->resize(size);
        QTRY_VERIFY(p.mdiArea()->viewport()->size() != maximised);
        const QRect area = p.mdiArea()->viewport()->rect();
        QTRY_VERIFY2(area.contains(outerRect(f)),
                     qPrintable(u"%1 beyond %2"_s.arg(text(outerRect(f)), text(area))));
        QCOMPARE(controlsOutside(f), QString());
        const QSize room = area.size() - (outerRect(f).size() - f.client()->size());
        if (room.width() >= defined.width() && room.height() >= defined.height()) {
            QCOMPARE(f.scale(), 1.0);
        } else {
            // As large as fits: one pixel more would not.
            QVERIFY(f.scale() < 1.0);
            const QSize grown = f.client()->size() + QSize(2, 2);
            QVERIFY(grown.width() > room.width() || grown.height() > room.height());
        }
        // Centred by the screen's rule, moved only as far as it takes to keep it inside.
        const QPoint centred =
            support::centredCorner(QSize(1280, 1024), f.client()->size() + support::ChildScreenBorders);
        const QPoint inside(std::clamp(centred.x(), 0, area.width() - outerRect(f).width()),
                            std::clamp(centred.y(), 0, area.height() - outerRect(f).height()));
        QCOMPARE(f.outer()->pos(), inside);
        // No scroll bars: nothing lies outside to scroll to.
        QVERIFY(!p.mdiArea()->horizontalScrollBar()->isVisible());
        QVERIFY(!p.mdiArea()->verticalScrollBar()->isVisible());

        if (!game.isEmpty()) {
            // A game leaves the main window as the teacher made it; while the game is open the
            // title bar's minimise and maximise are undone.
            const QSize made = w->size();
            QVERIFY(reach(p, game));
            QVERIFY(!p->mainForm().isEnabled());
            QVERIFY(!w->isMaximized());
            QCOMPARE(w->size(), made);
            w->showMinimized();
            QTRY_VERIFY(!w->isMinimized());
            w->showMaximized();
            QTRY_VERIFY(!w->isMaximized());
            QCOMPARE(w->size(), made);
            QVERIFY(reach(p, back));
            QVERIFY(p->mainForm().isEnabled());
            QCOMPARE(w->size(), made);
            QTRY_VERIFY(p.mdiArea()->viewport()->rect().contains(outerRect(f)));
        }
        w->showMaximized();
        QTRY_VERIFY(w->isMaximized());
        QTRY_COMPARE(p.mdiArea()->viewport()->size(), maximised);
        QVERIFY(f.isVisible());
        QCOMPARE(f.scale(), 1.0);
        QCOMPARE(f.outer()->pos(), maximisedAt);
    }

    // Minimised, the main window says nothing of where the screens will be seen: they keep their
    // scale and place whatever its size does meanwhile, and follow what it is once it is back.
    void aMinimisedMainWindowLeavesTheScreensAlone()
    {
        StartedProgram p;
        QMainWindow *w = p.mainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(reach(p, u"choice"_s));
        Form &f = p.form(Role::ChoiceScreen);
        const QPoint at = f.outer()->pos();
        w->showMinimized();
        QTRY_VERIFY(w->isMinimized());
        w->resize(200, 150);
        QTRY_COMPARE(p.mdiArea()->viewport()->width(), 200);
        QCOMPARE(f.scale(), 1.0);
        QCOMPARE(f.outer()->pos(), at);

        w->showNormal();
        QTRY_VERIFY(!w->isMinimized());
        QTRY_VERIFY(f.scale() < 1.0);
        QVERIFY(p.mdiArea()->viewport()->rect().contains(outerRect(f)));
        QCOMPARE(controlsOutside(f), QString());
    }

    // The game that shows is centred again on its outer frame; one hidden meanwhile is centred
    // anew when it shows again, not put back at its old place.
    void gamesFollowTheScreen_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<support::Window>("game");
        QTest::addColumn<QSize>("to");
        QTest::addColumn<QString>("again");
        QTest::newRow("word game mid-turn, to 1024 x 768")
            << u"choice woord kies 7"_s << game("woord") << QSize(1024, 768) << u""_s;
        QTest::newRow("memory game, to 800 x 600")
            << u"choice memo"_s << game("memo") << QSize(800, 600) << u""_s;
        QTest::newRow("memory game, to 1920 x 1080")
            << u"choice memo"_s << game("memo") << QSize(1920, 1080) << u""_s;
        QTest::newRow("word game shown again")
            << u"choice woord kies 1 check stop"_s << game("woord") << QSize(1024, 768) << u"woord"_s;
        QTest::newRow("memory game shown again")
            << u"choice memo exit exit"_s << game("memo") << QSize(800, 600) << u"memo"_s;
    }
    void gamesFollowTheScreen()
    {
        QFETCH(QString, steps);
        QFETCH(support::Window, game);
        QFETCH(QSize, to);
        QFETCH(QString, again);
        StartedProgram p;
        QVERIFY(reach(p, steps));
        Form &g = p.form(game);
        changeScreens(p, {QRect(QPoint(0, 0), to)});
        QVERIFY(reach(p, again));
        QVERIFY(QTest::qWaitForWindowExposed(g.client()));
        QCOMPARE(g.scale(), 1.0);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QTRY_COMPARE(g.client()->frameGeometry().topLeft(),
                     area.topLeft() +
                         support::centredCorner(area.size(), g.client()->frameGeometry().size()));
        QVERIFY(area.contains(outerRect(g)));
    }

    // A game the user moved stays where it was put as long as it lies wholly on the screen.
    void aMovedGameStaysOnlyWhileInView()
    {
        StartedProgram p;
        QVERIFY(reach(p, u"choice memo"_s));
        Form &g = p.form(game("memo"));
        QVERIFY(QTest::qWaitForWindowExposed(g.client()));
        const QPoint moved(700, 500);
        g.client()->move(moved);
        QTRY_COMPARE(g.client()->pos(), moved);

        changeScreens(p, {QRect(0, 0, 1920, 1080)});
        QCOMPARE(g.client()->pos(), moved);

        changeScreens(p, {QRect(0, 0, 1024, 768)});
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QTRY_COMPARE(g.client()->frameGeometry().topLeft(),
                     area.topLeft() +
                         support::centredCorner(area.size(), g.client()->frameGeometry().size()));
    }

    // With a second monitor the main window opens on the primary one, the games open centred on
    // the monitor that holds the main window (its origin counts), and the child screens stand in
    // the main window as they always did; a monitor taken away takes nothing with it.
    void aSecondMonitor_data()
    {
        QTest::addColumn<int>("primary");
        QTest::newRow("the main window's monitor on the left") << 0;
        QTest::newRow("the main window's monitor on the right") << 1;
    }
    void aSecondMonitor()
    {
        QFETCH(int, primary);
        const QList<QRect> monitors{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1024, 768)};
        StartedProgram p(monitors, primary);
        QTRY_VERIFY(monitors[primary].contains(p.mainWindow()->frameGeometry()));
        QVERIFY(reach(p, u"choice"_s));
        Form &choice = p.form(Role::ChoiceScreen);
        QCOMPARE(choice.outer()->pos(),
                 support::centredCorner(monitors[primary].size(),
                                        choice.client()->size() + support::ChildScreenBorders));
        for (const char *caption : {"woord", "memo"}) {
            QVERIFY(reach(p, QString::fromLatin1(caption)));
            Form &g = p.form(game(caption));
            QVERIFY(QTest::qWaitForWindowExposed(g.client()));
            QTRY_COMPARE(
                g.client()->frameGeometry().topLeft(),
                monitors[primary].topLeft() +
                    support::centredCorner(monitors[primary].size(), g.client()->frameGeometry().size()));
            QVERIFY(reach(p, qstrcmp(caption, "woord") == 0 ? u"kies 1 check stop"_s : u"exit exit"_s));
        }

        // The other monitor unplugged, the main window's with it or not: the next game opens on
        // the one that is left.
        changeScreens(p, {monitors[0]});
        QVERIFY(reach(p, u"memo"_s));
        const QWidget *memory = p.form(game("memo")).client();
        QTRY_COMPARE(memory->frameGeometry().topLeft(),
                     monitors[0].topLeft() +
                         support::centredCorner(monitors[0].size(), memory->frameGeometry().size()));
    }

    // A window larger than the screen (a small screen, large text, a scaled desktop) is shown at
    // the largest scale that fits: controls, fonts and pictures together, every control on it.
    // Where the window fits nothing changes.
    void aWindowTooLargeIsShownSmallerToFit_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<support::Window>("window");
        QTest::addColumn<bool>("fits");
        QTest::newRow("word game mid-turn, 640 x 480")
            << QSize(640, 480) << u"choice woord kies 10"_s << game("woord") << false;
        QTest::newRow("word game, 1024 x 600")
            << QSize(1024, 600) << u"choice woord kies 10"_s << game("woord") << true;
        QTest::newRow("memory game, 800 x 400")
            << QSize(800, 400) << u"choice memo"_s << game("memo") << false;
        QTest::newRow("memory game, 800 x 600")
            << QSize(800, 600) << u"choice memo"_s << game("memo") << true;
        QTest::newRow("welcome screen, 640 x 480")
            << QSize(640, 480) << u""_s << part(Role::WelcomeScreen) << false;
        QTest::newRow("welcome screen, 800 x 600")
            << QSize(800, 600) << u""_s << part(Role::WelcomeScreen) << true;
        QTest::newRow("choice screen, 480 x 320")
            << QSize(480, 320) << u"choice"_s << part(Role::ChoiceScreen) << false;
        QTest::newRow("closing screen, 640 x 480")
            << QSize(640, 480) << u"choice stopsign"_s << part(Role::ClosingScreen) << false;
    }
    void aWindowTooLargeIsShownSmallerToFit()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, steps);
        QFETCH(support::Window, window);
        QFETCH(bool, fits);
        StartedProgram p(screen);
        QVERIFY(QTest::qWaitForWindowExposed(p.mainWindow()));
        QVERIFY(reach(p, steps));
        Form &f = p.form(window);
        const bool game = f.outer()->isWindow();
        if (game)
            QVERIFY(QTest::qWaitForWindowExposed(f.client()));
        const QRect area =
            game ? QGuiApplication::primaryScreen()->availableGeometry() : p.mdiArea()->viewport()->rect();
        QTRY_VERIFY2(
            area.contains(outerRect(f)),
            qPrintable(u"%1 beyond %2"_s.arg(QVariant(outerRect(f)).toString(), QVariant(area).toString())));
        QCOMPARE(controlsOutside(f), QString());
        if (fits) {
            QCOMPARE(f.scale(), 1.0);
            return;
        }
        QVERIFY(f.scale() < 1.0);
        // As large as fits: one pixel more would not.
        const QSize grown = f.client()->size() + QSize(2, 2);
        const QSize room = area.size() - (outerRect(f).size() - f.client()->size());
        QVERIFY(grown.width() > room.width() || grown.height() > room.height());
        // Fonts go with the controls.
        for (QWidget *c : f.client()->findChildren<QWidget *>()) {
            const QVariant points = c->property("points");
            if (points.isValid())
                QCOMPARE(c->font().pixelSize(), units::pointsToPixels(points.toDouble(), f.scale()));
        }
        if (window == support::game("woord")) {
            // The letter row stands in one piece, z included.
            const QList<QWidget *> letters = support::elements(f, "cmdCHR");
            QCOMPARE(letters.size(), 26);
            for (qsizetype i = 1; i < letters.size(); ++i)
                QCOMPARE(letters[i]->x(), letters[i - 1]->geometry().right() + 1);
        }
    }
};

QTEST_MAIN(TestClassroom)
#include "program_classroom.moc"
