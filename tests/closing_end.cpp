// The real end of the program at the closing screen's last tick, with a game window open in
// front: every window goes and the event loop ends with exit code 0. Its own process, since
// leaving the event loop cannot be undone within one.
#include "frminfo.h"
#include "frmmecenaat1.h"
#include "frmsint.h"
#include "frmsplash.h"
#include "mdiform2.h"
#include "support.h"

#include <QTimer>
#include <QtTest>

class TestClosingEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::setUpApplication(); }

    void lastTickClosesEveryWindowAndLeavesTheEventLoop()
    {
        support::StartedProgram p;
        p->setEndHandler(nullptr); // the program's own end
        QTest::mouseClick(p->frmmecenaat1().cmdkombinnen, Qt::LeftButton);
        QTest::mouseClick(p->frmSplash().Command1, Qt::LeftButton);
        Frminfo &info = p->frminfo();
        info.Timer1->stop();
        p->mdiForm2().aftrek2->trigger();
        QTest::mouseClick(p->frmSplash().cmdplus, Qt::LeftButton);
        QVERIFY(p->frmsint().isVisible());
        QVERIFY(p->mdiForm2().mainWindow()->isVisible());

        QTimer::singleShot(0, &info, [&] {
            for (int i = 0; i < 150; ++i)
                info.Timer1_Timer();
            QVERIFY(!p->hasEnded());
            info.Timer1_Timer();
        });
        // Only a guard against a hang if the end did not leave the loop.
        QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
        QCOMPARE(QApplication::exec(), 0);

        QVERIFY(p->hasEnded());
        QVERIFY(!p->frmsint().isVisible());
        QVERIFY(!info.isVisible());
        QVERIFY(!p->mdiForm2().mainWindow()->isVisible());
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }
};

QTEST_MAIN(TestClosingEnd)
#include "closing_end.moc"
