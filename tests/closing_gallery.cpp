// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the closing screen at its start and halfway through the count, and on a board.
#include "closing_windows.h"
#include "controls.h"
#include "gallery.h"
#include "program.h"
#include "progressbar.h"
#include "support.h"

#include <QMainWindow>
#include <QtTest>

using support::button;

// Drives the program from the welcome screen through the choice screen to the closing screen and
// saves what the widgets draw as PNG files. The pictures themselves are compared with nothing
// here; the checks only make sure that each one is taken in the intended state. Each test starts
// its own program, so neither depends on the other's count.
class TestClosingGallery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::setUpApplication(); }

    void closingScreen()
    {
        // Stands before the program so that the ticks come from the test and the count holds still
        // while a picture is taken.
        support::ClosingClock clock;
        support::StartedProgram p(QSize(1024, 768));
        QMainWindow *main = p.mainWindow();
        main->showNormal();
        // Set after showNormal(), since a maximized window would not keep a fixed size.
        main->setGeometry(0, 0, 1024, 740);
        QVERIFY(support::click(button(p.form(Role::WelcomeScreen), "cmdkombinnen")));
        QVERIFY(support::click(button(p.form(Role::ChoiceScreen), "Command1")));
        Form &info = p.form(Role::ClosingScreen);
        // Lets pending layout and show events run before the grab.
        QCoreApplication::processEvents();
        gallery::save(info.outer()->grab().toImage(), QStringLiteral("closing-start.png"));

        // Half way.
        for (int i = 0; i < closing::LastTick / 2; ++i)
            QVERIFY(clock.tick(info));
        // With a LastTick of 150, 75 ticks must leave the bar at 75.
        QCOMPARE(support::control<controls::ProgressBar>(info, "ProgressBar1")->value(),
                 closing::LastTick / 2);
        gallery::save(info.outer()->grab().toImage(), QStringLiteral("closing-midway.png"));
        gallery::save(main->grab().toImage(), QStringLiteral("main-closing.png"));
    }

    // As large as fits a 4K board: the dog and the figure enlarged from their few pixels.
    void closingScreenOnABoard()
    {
        support::ClosingClock clock;
        support::StartedProgram p(QSize(3840, 2160));
        p->setFillAreas(Program::Fill::Always);
        QVERIFY(support::click(button(p.form(Role::WelcomeScreen), "cmdkombinnen")));
        QVERIFY(support::click(button(p.form(Role::ChoiceScreen), "Command1")));
        Form &info = p.form(Role::ClosingScreen);
        QCoreApplication::processEvents();
        // Without this enlargement the picture would not show the case it is meant for.
        QVERIFY(info.scale() > 4);
        gallery::save(info.outer()->grab().toImage(), QStringLiteral("closing-large.png"));
    }
};

QTEST_MAIN(TestClosingGallery)
#include "closing_gallery.moc"
