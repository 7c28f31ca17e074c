// Pictures of the closing screen at its start and halfway through the count.
#include "frminfo.h"
#include "frmmecenaat1.h"
#include "frmsplash.h"
#include "gallery.h"
#include "mdiform2.h"
#include "support.h"

#include <QtTest>

class TestClosingGallery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::setUpApplication(); }

    void closingScreen()
    {
        support::StartedProgram p(QSize(1024, 768));
        QMainWindow *main = p->mdiForm2().mainWindow();
        main->showNormal();
        main->setGeometry(0, 0, 1024, 740);
        QTest::mouseClick(p->frmmecenaat1().cmdkombinnen, Qt::LeftButton);
        QTest::mouseClick(p->frmSplash().Command1, Qt::LeftButton);
        Frminfo &info = p->frminfo();
        info.Timer1->stop();
        // A fixed clock, so that the pictures do not change from run to run.
        info.StatusBar1->setClock([] { return QDateTime(QDate(2006, 12, 5), QTime(19, 30)); });
        QCoreApplication::processEvents();
        gallery::save(info.outer()->grab().toImage(), QStringLiteral("closing-start.png"));

        for (int i = 0; i < 75; ++i)
            info.Timer1_Timer();
        QCOMPARE(info.ProgressBar1->value(), 75);
        gallery::save(info.outer()->grab().toImage(), QStringLiteral("closing-midway.png"));
        gallery::save(main->grab().toImage(), QStringLiteral("main-closing.png"));
    }
};

QTEST_MAIN(TestClosingGallery)
#include "closing_gallery.moc"
