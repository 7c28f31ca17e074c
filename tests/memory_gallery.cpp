// Pictures of the memory game in its main states: dealt, half-way and won.
#include "frmmecenaat1.h"
#include "frmmemory.h"
#include "frmsplash.h"
#include "gallery.h"
#include "support.h"

using support::StartedProgram;

namespace {

void clickCard(FrmMemory &w, int i)
{
    QWidget *card = w.imgHidden[i];
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
}

QImage shot(FrmMemory &w)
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
        p->setRandom(std::make_unique<ScriptedRandom>(std::deque<float>(15, 0.5f)));
        QTest::mouseClick(p->frmmecenaat1().cmdkombinnen, Qt::LeftButton);
        QTest::mouseClick(p->frmSplash().cmdmin, Qt::LeftButton);
        FrmMemory &w = p->frmMemory();
        QVERIFY(QTest::qWaitForWindowExposed(w.client()));
        gallery::save(shot(w), QStringLiteral("memory-dealt.png"));

        // Two pairs found, a miss, and the first card of the next turn.
        for (int c : {1, 2, 0, 3, 5, 6, 12})
            clickCard(w, c);
        QCOMPARE(w.lblGuesses->text(), QStringLiteral("3"));
        gallery::save(shot(w), QStringLiteral("memory-midgame.png"));

        for (int c : {13, 0, 15, 4, 9, 8, 11, 3, 10, 7, 14})
            clickCard(w, c);
        QCOMPARE(w.cmdExit->text(), QStringLiteral("&Uit"));
        gallery::save(shot(w), QStringLiteral("memory-won.png"));
    }
};

QTEST_MAIN(TestMemoryGallery)
#include "memory_gallery.moc"
