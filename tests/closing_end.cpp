// SPDX-License-Identifier: GPL-3.0-or-later
// The real end of the program at the closing screen's last tick, with a game window open in
// front: every window goes and the event loop ends with exit code 0. Its own process, since
// leaving the event loop cannot be undone within one.
#include "closing_windows.h"
#include "controls.h"
#include "support.h"

#include <QMainWindow>
#include <QTimer>
#include <QtTest>

using support::button;

class TestClosingEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::setUpApplication(); }

    void lastTickClosesEveryWindowAndLeavesTheEventLoop()
    {
        support::ClosingClock clock;
        support::StartedProgram p;
        p->setEndHandler(nullptr); // the program's own end
        QVERIFY(support::click(button(p.form(Role::WelcomeScreen), "cmdkombinnen")));
        QVERIFY(support::click(button(p.form(Role::ChoiceScreen), "Command1")));
        Form &info = p.form(Role::ClosingScreen);
        p.action("aftrek2")->trigger();
        QVERIFY(support::click(button(p.form(Role::ChoiceScreen), "cmdplus")));
        Form &game = p.form(support::game("woord"));
        QVERIFY(game.isVisible());
        QVERIFY(p.mainWindow()->isVisible());

        QTimer::singleShot(0, &info, [&] {
            for (int i = 0; i < closing::LastTick; ++i)
                QVERIFY(clock.tick(info));
            QVERIFY(!p->hasEnded());
            QVERIFY(clock.tick(info));
        });
        // Only a guard against a hang if the end did not leave the loop.
        QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
        QCOMPARE(QApplication::exec(), 0);

        QVERIFY(p->hasEnded());
        QVERIFY(!game.isVisible());
        QVERIFY(!info.isVisible());
        QVERIFY(!p.mainWindow()->isVisible());
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }
};

QTEST_MAIN(TestClosingEnd)
#include "closing_end.moc"
