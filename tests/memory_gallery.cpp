// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the memory game in its main states: dealt, half-way, won, and a miss shown.
#include "controls.h"
#include "gallery.h"
#include "game.h"
#include "support.h"

using support::StartedProgram;

namespace {

void clickCard(const Form &w, int i)
{
    support::click(support::picture(w, "imgHidden", i));
}

QImage shot(const Form &w)
{
    QCoreApplication::processEvents();
    return w.client()->grab().toImage();
}

} // namespace

class TestMemoryGallery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::setUpApplication(); }

    void memoryGame()
    {
        StartedProgram p(QSize(1024, 768));
        // Every draw at one half deals 0115233742546670 (face index per card, row by row).
        p->setRandom(
            std::make_unique<support::ScriptedRandom>(std::deque<float>(2 * memory::DrawsPerDeal, 0.5f)));
        support::click(support::button(p.form(Role::WelcomeScreen), "cmdkombinnen"));
        support::click(support::button(p.form(Role::ChoiceScreen), "cmdmin"));
        Form &w = p.form(support::game("memo"));
        QVERIFY(QTest::qWaitForWindowExposed(w.client()));
        gallery::save(shot(w), QStringLiteral("memory-dealt.png"));

        // Two pairs found, a miss, and the first card of the next turn.
        for (int c : {1, 2, 0, 3, 5, 6, 12})
            clickCard(w, c);
        QCOMPARE(support::label(w, "lblGuesses")->text(), QStringLiteral("3"));
        gallery::save(shot(w), QStringLiteral("memory-midgame.png"));

        for (int c : {13, 0, 15, 4, 9, 8, 11, 3, 10, 7, 14})
            clickCard(w, c);
        QCOMPARE(support::button(w, "cmdExit")->text(), QStringLiteral("&Uit"));
        gallery::save(shot(w), QStringLiteral("memory-won.png"));

        // A new game with a miss: the roof and the horse both face up for the moment they are shown.
        support::MissClock missTime;
        support::click(support::button(w, "cmdNew"));
        clickCard(w, 0);
        clickCard(w, 1);
        QVERIFY(missTime.isRunning(w));
        gallery::save(shot(w), QStringLiteral("memory-miss.png"));
    }
};

QTEST_MAIN(TestMemoryGallery)
#include "memory_gallery.moc"
