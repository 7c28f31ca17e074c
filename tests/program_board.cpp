// SPDX-License-Identifier: GPL-3.0-or-later
// The program on an interactive whiteboard: shown large by itself where children touch a screen
// on which its buttons would be smaller than a fingertip, as defined elsewhere or when told so.
#include "controls.h"
#include "program.h"
#include "support.h"
#include "units.h"

#include <QScreen>
#include <QtTest>

#include <memory>

using support::button;
using support::StartedProgram;
using Fill = Program::Fill;

Q_DECLARE_METATYPE(Fill)

namespace {

// The word game opened from the choice screen, placed and shown.
bool openWordGame(StartedProgram &p)
{
    if (!support::click(button(p.form(Role::WelcomeScreen), "cmdkombinnen")) ||
        !support::click(button(p.form(Role::ChoiceScreen), "cmdplus")))
        return false;
    return QTest::qWaitForWindowExposed(p.form(support::game("woord")).client());
}

} // namespace

class TestBoard : public QObject {
    Q_OBJECT
private slots:
    // The offscreen platform reports 100 dots per inch: 3840 x 2160 is a 44-inch board, 1920 x
    // 1080 a 22-inch monitor, and on both the letter buttons would be 8 mm wide.
    void largeWhereButtonsAreTooSmallForFingers_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("touch");
        QTest::addColumn<Fill>("fill");
        QTest::addColumn<bool>("large");
        QTest::newRow("board") << QSize(3840, 2160) << false << Fill::OnBoard << true;
        QTest::newRow("board, told as defined") << QSize(3840, 2160) << false << Fill::Never << false;
        QTest::newRow("desk monitor") << QSize(1920, 1080) << false << Fill::OnBoard << false;
        QTest::newRow("desk monitor, told large") << QSize(1920, 1080) << false << Fill::Always << true;
        QTest::newRow("touch monitor") << QSize(1920, 1080) << true << Fill::OnBoard << true;
    }
    void largeWhereButtonsAreTooSmallForFingers()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, touch);
        QFETCH(Fill, fill);
        QFETCH(bool, large);
        // Deleted with the row, which takes it off the list of input devices.
        std::unique_ptr<QPointingDevice> touchScreen(
            touch ? QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen) : nullptr);
        StartedProgram p(screen);
        p->setFillAreas(fill);
        QVERIFY(openWordGame(p));
        Form &game = p.form(support::game("woord"));
        if (!large) {
            QCOMPARE(game.scale(), 1.0);
            return;
        }
        QVERIFY(game.scale() > 1);
        // As large as --groot shows it: told so, it stays as it is.
        const double scale = game.scale();
        p->setFillAreas(Fill::Always);
        p->screensChanged();
        QTest::qWait(20);
        QCOMPARE(game.scale(), scale);
        QVERIFY(
            QGuiApplication::primaryScreen()->availableGeometry().contains(game.client()->frameGeometry()));
    }

    // Judged again when the screens change: the main window's screen becomes a board (a board
    // plugged in as the projector's replacement), and a monitor again.
    void judgedAgainWhenTheScreensChange()
    {
        StartedProgram p(QSize(1920, 1080));
        p->setFillAreas(Fill::OnBoard);
        QVERIFY(openWordGame(p));
        Form &game = p.form(support::game("woord"));
        QCOMPARE(game.scale(), 1.0);
        support::setScreenSize(QSize(3840, 2160));
        QTRY_VERIFY(game.scale() > 1);
        support::setScreenSize(QSize(1920, 1080));
        QTRY_COMPARE(game.scale(), 1.0);
    }
};

QTEST_MAIN(TestBoard)
#include "program_board.moc"
