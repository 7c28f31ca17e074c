// The closing screen in the program: opened by the stop sign, driven tick by tick.
#include "frminfo.h"
#include "frmmecenaat1.h"
#include "frmsplash.h"
#include "mdiform2.h"
#include "scrolltext.h"
#include "support.h"
#include "units.h"

#include <QMdiArea>
#include <QThread>
#include <QtTest>

using support::StartedProgram;

namespace {

const QString Text = QStringLiteral("Kriebelpoot,educatieve software voor de basisschool");

void click(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// Opens the closing screen with the stop sign. The tests drive the ticks themselves, so the
// running timer is stopped.
Frminfo &openClosing(StartedProgram &p)
{
    click(p->frmmecenaat1().cmdkombinnen);
    click(p->frmSplash().Command1);
    p->frminfo().Timer1->stop();
    return p->frminfo();
}

void tick(Frminfo &info, int times = 1)
{
    for (int i = 0; i < times; ++i)
        info.Timer1_Timer();
}

// The number of blanks that fill panel 1, measured in the window's font (not the status bar's).
int expectedBlanks()
{
    const QFontMetrics window(fontFor(def::Font{"MS Sans Serif", 8.25, false}));
    return units::roundToInt(2000.0 / (window.horizontalAdvance(QLatin1Char(' ')) * 15.0));
}

QRect panelPixels(const controls::StatusBar &bar, int part)
{
    const auto r = bar.partRect(part);
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

} // namespace

class TestClosingScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::setUpApplication(); }

    void stopSignLoadsTheScreen()
    {
        StartedProgram p;
        QVERIFY(!p->frminfo().isLoaded());
        click(p->frmmecenaat1().cmdkombinnen);
        click(p->frmSplash().Command1);
        Frminfo &info = p->frminfo();
        QVERIFY(info.Timer1->isActive());
        info.Timer1->stop();
        QCOMPARE(info.Timer1->interval(), 75);
        QCOMPARE(info.Timer1->timerType(), Qt::PreciseTimer);
        QVERIFY(info.isLoaded());
        QVERIFY(info.isVisible());
        QCOMPARE(p->activeForm(), &info);
        QCOMPARE(p->mdiForm2().mdiArea()->currentSubWindow(), info.subWindow());
        QVERIFY(p->frmSplash().isVisible());
        QVERIFY(p->mdiForm2().isEnabled());

        // Centred on its outer size, from the main window's client area.
        const float border = 2 * ChildScreen::BorderPixels * units::TwipsPerPixel;
        const QPoint centred(units::twipsToPixels(units::centredEdge(1280 * 15.f, 10185 + border)),
                             units::twipsToPixels(units::centredEdge(1024 * 15.f, 5925 + border)));
        QCOMPARE(info.outer()->pos(), centred);

        QCOMPARE(info.lblgeld->text(), QStringLiteral(" Sinds mijn 60ste verjaardag is de software gratis\r\n"
                                                      " via www.leerportaal.example "));
        QCOMPARE(info.StatusBar1->panel(1).text(), Text);
        QVERIFY(info.StatusBar1->panel(1).tag().isEmpty());
        QCOMPARE(info.StatusBar1->shownText(5), QStringLiteral("Gratis software"));
        QCOMPARE(info.Ticks, 0);
        QCOMPARE(info.ProgressBar1->minimum(), 0);
        QCOMPARE(info.ProgressBar1->maximum(), 150);
        QCOMPARE(info.ProgressBar1->value(), 0);
    }

    void statusBarAlongTheBottomWithTheBarOverPanelTwo()
    {
        StartedProgram p;
        Frminfo &info = openClosing(p);
        controls::StatusBar *bar = info.StatusBar1;
        QCOMPARE(bar->parentWidget(), info.client());
        QCOMPARE(bar->geometry(), QRect(0, 370, 679, 25));
        QCOMPARE(bar->geometry().bottom(), info.client()->height() - 1);
        QCOMPARE(bar->font().pixelSize(), 13);

        QCOMPARE(bar->panelCount(), 5);
        const int widths[] = {2000, 3500, 1200, 1000, 3000};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(bar->panel(i + 1).width(), widths[i]);
        // Panels follow one another; the fifth runs past the window's edge.
        QVERIFY(bar->partRect(1).left >= bar->partRect(0).right);
        QCOMPARE(bar->partRect(4).left, units::twipsToPixels(7700));
        QCOMPARE(bar->partRect(4).right, units::twipsToPixels(10700) - 2);
        QVERIFY(bar->partRect(4).right > bar->width());

        // The progress bar stands in the status bar, exactly over panel 2, drawn above it.
        QCOMPARE(info.ProgressBar1->parentWidget(), bar);
        QVERIFY(info.ProgressBar1->isVisible());
        QCOMPARE(info.ProgressBar1->geometry(), panelPixels(*bar, 1));

        // Both bars lie above the labels, pictures and the frame of the window.
        const QObjectList stack = info.client()->children();
        const auto at = [&](QObject *o) { return stack.indexOf(o); };
        for (QWidget *below :
             std::initializer_list<QWidget *>{info.Frame1, info.lblgeld, info.Image3, info.Image4})
            QVERIFY(at(below) < at(bar));
    }

    void dateAndTimePanelsShowTheMachinesClock()
    {
        StartedProgram p;
        Frminfo &info = openClosing(p);
        const QDateTime before = QDateTime::currentDateTime();
        const QString date = info.StatusBar1->shownText(3);
        const QString time = info.StatusBar1->shownText(4);
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(date == closing::dateText(before) || date == closing::dateText(after));
        QVERIFY(time == closing::timeText(before) || time == closing::timeText(after));

        // What the panels draw follows the clock.
        info.StatusBar1->setClock([] { return QDateTime(QDate(2006, 12, 5), QTime(19, 30)); });
        QCOMPARE(info.StatusBar1->shownText(3), QStringLiteral("05-12-2006"));
        QCOMPARE(info.StatusBar1->shownText(4), QStringLiteral("19:30"));
        const QImage at1930 = info.StatusBar1->grab().toImage();
        info.StatusBar1->setClock([] { return QDateTime(QDate(2006, 12, 5), QTime(19, 31)); });
        QVERIFY(info.StatusBar1->grab().toImage() != at1930);
    }

    void firstTickPadsTheText()
    {
        StartedProgram p;
        Frminfo &info = openClosing(p);
        const int n = expectedBlanks();
        QVERIFY(n > 0);
        tick(info);
        const auto &panel = info.StatusBar1->panel(1);
        QCOMPARE(panel.tag(), QString(n, QLatin1Char(' ')) + Text);
        QCOMPARE(panel.text(), QString(n - 1, QLatin1Char(' ')) + Text);
        QCOMPARE(info.Ticks, 1);
        QCOMPARE(info.ProgressBar1->value(), 1);
    }

    void textScrollsOneCharacterPerTickAndStartsAgain()
    {
        StartedProgram p;
        Frminfo &info = openClosing(p);
        const int n = expectedBlanks();
        const QString padded = QString(n, QLatin1Char(' ')) + Text;
        const auto &panel = info.StatusBar1->panel(1);
        for (int t = 1; t <= n + 51; ++t) {
            tick(info);
            QCOMPARE(panel.text(), padded.mid(t));
            QCOMPARE(info.ProgressBar1->value(), t);
        }
        QVERIFY(panel.text().isEmpty());
        tick(info);
        QCOMPARE(panel.text(), padded);
        tick(info);
        QCOMPARE(panel.text(), padded.mid(1));
        // The padding was measured once: the tag never changes.
        QCOMPARE(panel.tag(), padded);
        QCOMPARE(info.Ticks, n + 53);
    }

    void endsOnTick151AndNotBefore()
    {
        StartedProgram p;
        Frminfo &info = openClosing(p);
        info.Timer1->start(); // as it runs in the program, so that the end is seen to stop it
        tick(info, 150);
        QCOMPARE(p.ends, 0);
        QCOMPARE(info.Ticks, 150);
        QCOMPARE(info.ProgressBar1->value(), 150);
        QVERIFY(info.isVisible());
        QVERIFY(info.Timer1->isActive());

        tick(info);
        QCOMPARE(p.ends, 1);
        QVERIFY(!info.Timer1->isActive());
        QCOMPARE(info.Ticks, 0);
        QVERIFY(!info.isVisible());
        // The bar went back onto the window, hidden, and was not set on the last tick.
        QCOMPARE(info.ProgressBar1->parentWidget(), info.client());
        QVERIFY(info.ProgressBar1->isHidden());
        QCOMPARE(info.ProgressBar1->value(), 150);
    }

    void activationMidwayResetsTheBarNotTheCount()
    {
        StartedProgram p;
        Frminfo &info = openClosing(p);
        tick(info, 40);
        const QString shown = info.StatusBar1->panel(1).text();

        // Bring the choice screen forward with "&Basis", then press the stop sign again.
        p->mdiForm2().aftrek2->trigger();
        QCOMPARE(p->activeForm(), &p->frmSplash());
        click(p->frmSplash().Command1);
        QCOMPARE(p->activeForm(), &info);
        QVERIFY(info.Timer1->isActive());
        info.Timer1->stop();

        QCOMPARE(info.ProgressBar1->value(), 0);
        QCOMPARE(info.ProgressBar1->parentWidget(), info.StatusBar1);
        QCOMPARE(info.ProgressBar1->geometry(), panelPixels(*info.StatusBar1, 1));
        QCOMPARE(info.Ticks, 40);
        QCOMPARE(info.StatusBar1->panel(1).text(), shown);

        tick(info);
        QCOMPARE(info.Ticks, 41);
        QCOMPARE(info.ProgressBar1->value(), 41);
        QCOMPARE(info.StatusBar1->panel(1).text(), shown.mid(1));
        tick(info, 110);
        QCOMPARE(p.ends, 1);
    }

    // Activation enables the running timer without starting its interval again, so the end
    // comes on time.
    void activationKeepsTheTimersRhythm()
    {
        StartedProgram p;
        Frminfo &info = openClosing(p);
        info.Timer1->start();
        const int before = info.Timer1->remainingTime();
        QThread::msleep(20);
        p->mdiForm2().aftrek2->trigger();
        click(p->frmSplash().Command1);
        QCOMPARE(p->activeForm(), &info);
        QVERIFY(info.Timer1->isActive());
        QVERIFY2(info.Timer1->remainingTime() < before, "the interval began again");
        info.Timer1->stop();
    }

    void aGameOpenInFrontDoesNotStopTheCount()
    {
        StartedProgram p;
        Frminfo &info = openClosing(p);
        tick(info, 20);
        p->mdiForm2().aftrek2->trigger();
        click(p->frmSplash().cmdplus);
        QVERIFY(!p->mdiForm2().isEnabled());
        QVERIFY(!p->frmSplash().isVisible());
        QVERIFY(info.isVisible());
        tick(info, 130);
        QCOMPARE(p.ends, 0);
        tick(info);
        QCOMPARE(p.ends, 1);
    }
};

QTEST_MAIN(TestClosingScreen)
#include "closing_screen.moc"
