// SPDX-License-Identifier: GPL-3.0-or-later
// The closing screen in the program: opened by the stop sign, driven tick by tick.
#include "closing_windows.h"
#include "controls.h"
#include "progressbar.h"
#include "statusbar.h"
#include "support.h"
#include "units.h"

#include <QAccessible>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QThread>
#include <QtTest>

using support::button;
using support::ClosingClock;
using support::StartedProgram;

namespace {

const QString Text = QStringLiteral("Kriebelpoot,educatieve software voor de basisschool");

controls::StatusBar *statusBar(const Form &info)
{
    return support::control<controls::StatusBar>(info, "StatusBar1");
}

controls::ProgressBar *progressBar(const Form &info)
{
    return support::control<controls::ProgressBar>(info, "ProgressBar1");
}

QTimer *timer1(const Form &info)
{
    auto *t = info.findChild<QTimer *>(QStringLiteral("Timer1"));
    if (!t)
        qFatal("the closing screen has no Timer1");
    return t;
}

// Opens the closing screen with the stop sign. Its timer keeps running; the clock lets the
// test give the ticks.
Form &openClosing(StartedProgram &p)
{
    support::click(button(p.form(Role::WelcomeScreen), "cmdkombinnen"));
    support::click(button(p.form(Role::ChoiceScreen), "Command1"));
    return p.form(Role::ClosingScreen);
}

// False when a tick could not be given because the timer had stopped.
bool tick(ClosingClock &clock, const Form &info, int times = 1)
{
    for (int i = 0; i < times; ++i)
        if (!clock.tick(info))
            return false;
    return true;
}

// The number of blanks that fill panel 1, measured in the window's font (not the status bar's).
int expectedBlanks()
{
    const QFontMetrics window(fontFor(def::Font{"MS Sans Serif", 8.25, false}));
    return units::roundToInt(2000.0 / (window.horizontalAdvance(QLatin1Char(' ')) * 15.0));
}

// What panel `number` draws inside its edge, cut to `width` pixels.
QImage panelInside(controls::StatusBar &bar, int number, int width)
{
    const QRect inside = bar.panelRect(number).adjusted(2, 1, -2, -1);
    return bar.grab(QRect(inside.topLeft(), QSize(width, inside.height()))).toImage();
}

// Whether clock panel `number` draws what text panel 1 draws when given the machine's clock in
// that panel's format, read just before or just after the drawing.
bool drawsTheClock(controls::StatusBar &bar, int number, QString (*format)(const QDateTime &))
{
    const int width = bar.panelRect(number).adjusted(2, 1, -2, -1).width();
    const QDateTime before = QDateTime::currentDateTime();
    const QImage shown = panelInside(bar, number, width);
    const QDateTime after = QDateTime::currentDateTime();
    for (const QDateTime &at : {before, after}) {
        bar.panel(1).setText(format(at));
        if (panelInside(bar, 1, width) == shown)
            return true;
    }
    return false;
}

} // namespace

class TestClosingScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::setUpApplication(); }

    void stopSignLoadsTheScreen()
    {
        ClosingClock clock;
        StartedProgram p;
        QVERIFY(!p.form(Role::ClosingScreen).isLoaded());
        support::click(button(p.form(Role::WelcomeScreen), "cmdkombinnen"));
        support::click(button(p.form(Role::ChoiceScreen), "Command1"));
        Form &info = p.form(Role::ClosingScreen);
        QTimer *timer = timer1(info);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), closing::TickMs);
        QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        QVERIFY(info.isLoaded());
        QVERIFY(info.isVisible());
        QCOMPARE(p->activeForm(), &info);
        QCOMPARE(p.mdiArea()->currentSubWindow(), qobject_cast<QMdiSubWindow *>(info.outer()));
        QVERIFY(p.form(Role::ChoiceScreen).isVisible());
        QVERIFY(p.form(Role::MainWindow).isEnabled());

        // Centred on its outer size (a client area of 10185 x 5925 twips and the border), from the
        // main window's client area.
        const QSize outer = QSize(10185, 5925) / units::TwipsPerPixel + support::ChildScreenBorders;
        QCOMPARE(info.outer()->pos(), support::centredCorner({1280, 1024}, outer));

        QCOMPARE(support::label(info, "lblgeld")->text(),
                 QStringLiteral(" Sinds mijn 60ste verjaardag is de software gratis\r\n"
                                " via www.leerportaal.example "));
        controls::StatusBar *bar = statusBar(info);
        QCOMPARE(bar->panel(1).text(), Text);
        QVERIFY(!closing::farewellShownBy(info)->isPadded());
        QCOMPARE(bar->shownText(5), QStringLiteral("Gratis software"));
        controls::ProgressBar *progress = progressBar(info);
        QCOMPARE(progress->minimum(), 0);
        QCOMPARE(progress->maximum(), closing::LastTick);
        QCOMPARE(progress->value(), 0);
    }

    void statusBarAlongTheBottomWithTheBarOverPanelTwo()
    {
        ClosingClock clock;
        StartedProgram p;
        Form &info = openClosing(p);
        controls::StatusBar *bar = statusBar(info);
        controls::ProgressBar *progress = progressBar(info);
        QCOMPARE(bar->parentWidget(), info.client());
        QCOMPARE(bar->geometry(), QRect(0, 370, 679, 25));
        QCOMPARE(bar->geometry().bottom(), info.client()->height() - 1);
        QCOMPARE(bar->font().pixelSize(), 13);

        QCOMPARE(bar->panelCount(), 5);
        const int widths[] = {2000, 3500, 1200, 1000, 3000};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(bar->panel(i + 1).width(), widths[i]);
        // Panels follow one another; the fifth runs past the window's edge.
        QVERIFY(bar->panelRect(2).left() > bar->panelRect(1).right());
        QCOMPARE(bar->panelRect(5).left(), units::twipsToPixels(7700));
        // Its last pixel column; the gap of two between panels lies after it.
        QCOMPARE(bar->panelRect(5).right(), units::twipsToPixels(10700) - 3);
        QVERIFY(bar->panelRect(5).right() >= bar->width());

        // The progress bar stands in the status bar, exactly over panel 2, drawn above it.
        QCOMPARE(progress->parentWidget(), bar);
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->geometry(), bar->panelRect(2));

        // Both bars lie above the labels, pictures and the frame of the window.
        const QObjectList stack = info.client()->children();
        const auto at = [&](QObject *o) { return stack.indexOf(o); };
        for (QWidget *below : {support::control(info, "Frame1"), support::control(info, "lblgeld"),
                               support::control(info, "Image3"), support::control(info, "Image4")})
            QVERIFY(at(below) < at(bar));
    }

    void dateAndTimePanelsShowTheMachinesClock()
    {
        ClosingClock clock;
        StartedProgram p;
        Form &info = openClosing(p);
        controls::StatusBar *bar = statusBar(info);
        const QDateTime before = QDateTime::currentDateTime();
        const QString date = bar->shownText(3);
        const QString time = bar->shownText(4);
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(date == units::shortDate(before) || date == units::shortDate(after));
        QVERIFY(time == units::shortTime(before) || time == units::shortTime(after));

        // The panels draw the clock: each looks as a text panel with that text does.
        QVERIFY(drawsTheClock(*bar, 3, units::shortDate));
        QVERIFY(drawsTheClock(*bar, 4, units::shortTime));
    }

    // Screen readers find the status bar by its name, the bar on it and each panel's text, as
    // the panel shows it while the text scrolls; panel 2, empty under the bar, is no empty label.
    void screenReadersReadTheStatusBar()
    {
        ClosingClock clock;
        StartedProgram p;
        Form &info = openClosing(p);
        controls::StatusBar *bar = statusBar(info);
        QVERIFY(tick(clock, info, 3));
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(bar);
        QCOMPARE(a->role(), QAccessible::StatusBar);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("over het programma"));
        QCOMPARE(bar->shownText(2), QString());
        const QList<int> spoken{1, 3, 4, 5};
        QCOMPARE(a->childCount(), 1 + spoken.size());
        QCOMPARE(a->child(0)->object(), progressBar(info));
        QCOMPARE(a->child(0)->text(QAccessible::Name), QStringLiteral("Het programma stopt"));
        for (int i = 0; i < spoken.size(); ++i) {
            const int number = spoken[i];
            QAccessibleInterface *panel = a->child(1 + i);
            QCOMPARE(panel->role(), QAccessible::StaticText);
            QCOMPARE(a->indexOfChild(panel), 1 + i);
            QCOMPARE(panel->parent(), a);
            QCOMPARE(panel->rect(), QRect(bar->mapToGlobal(bar->panelRect(number).topLeft()),
                                          bar->panelRect(number).size()));
            if (number == 5)
                QCOMPARE(panel->text(QAccessible::Name), bar->shownText(number));
            else if (number != 1) // the clock may turn between two readings
                QVERIFY(!panel->text(QAccessible::Name).isEmpty());
        }
        // The scrolling panel is read whole, wherever its text stands, not as the part it shows.
        const QString message = QStringLiteral("Kriebelpoot,educatieve software voor de basisschool");
        QVERIFY(bar->shownText(1) != message);
        QCOMPARE(a->child(1)->text(QAccessible::Name), message);
        QVERIFY(tick(clock, info, expectedBlanks() + 2));
        QVERIFY(!bar->shownText(1).contains(QStringLiteral("Kriebelpoot")));
        QCOMPARE(a->child(1)->text(QAccessible::Name), message);
        QCOMPARE(a->child(4)->text(QAccessible::Name), QStringLiteral("Gratis software"));
        QCOMPARE(a->child(1 + spoken.size()), nullptr);

        // A panel given a text later is read from then on, in its place.
        bar->panel(2).setText(QStringLiteral("nu"));
        QCOMPARE(a->childCount(), 1 + bar->panelCount());
        QCOMPARE(a->child(2)->text(QAccessible::Name), QStringLiteral("nu"));
        QCOMPARE(a->indexOfChild(a->child(3)), 3);
    }

    // Screen readers are told once, when the screen has come forward, that the program ends:
    // the bar that counts down says nothing to them. Brought forward again, it says nothing new.
    void screenReadersHearTheEndOnce()
    {
        ClosingClock clock;
        StartedProgram p;
        Form &info = openClosing(p);
        const QString farewell = QStringLiteral("Tot ziens! Het programma stopt.");
        QTRY_COMPARE(support::announced(info), farewell);
        auto *announcer = info.client()->findChild<controls::Announcer *>();
        QVERIFY(announcer->notification()->isVisible());

        int shown = 0;
        struct ShowCounter : QObject {
            int &count;
            explicit ShowCounter(int &c)
                : count(c)
            {}
            bool eventFilter(QObject *, QEvent *e) override
            {
                count += e->type() == QEvent::Show;
                return false;
            }
        } counter(shown);
        announcer->notification()->installEventFilter(&counter);
        QVERIFY(tick(clock, info, 10));
        p.action("aftrek2")->trigger();
        support::click(button(p.form(Role::ChoiceScreen), "Command1"));
        QCOMPARE(p->activeForm(), &info);
        QVERIFY(tick(clock, info, 10));
        QCOMPARE(shown, 0);
        QCOMPARE(support::announced(info), farewell);
        announcer->notification()->removeEventFilter(&counter);
    }

    void firstTickPadsTheText()
    {
        ClosingClock clock;
        StartedProgram p;
        Form &info = openClosing(p);
        const int n = expectedBlanks();
        QVERIFY(n > 0);
        QVERIFY(tick(clock, info));
        const auto &panel = statusBar(info)->panel(1);
        QCOMPARE(closing::farewellShownBy(info)->padded(), QString(n, QLatin1Char(' ')) + Text);
        QCOMPARE(panel.text(), QString(n - 1, QLatin1Char(' ')) + Text);
        QCOMPARE(progressBar(info)->value(), 1);
    }

    void textScrollsOneCharacterPerTickAndStartsAgain()
    {
        ClosingClock clock;
        StartedProgram p;
        Form &info = openClosing(p);
        controls::ProgressBar *progress = progressBar(info);
        const int n = expectedBlanks();
        const QString padded = QString(n, QLatin1Char(' ')) + Text;
        const auto &panel = statusBar(info)->panel(1);
        for (int t = 1; t <= n + 51; ++t) {
            QVERIFY(tick(clock, info));
            QCOMPARE(panel.text(), padded.mid(t));
            QCOMPARE(progress->value(), t);
        }
        QVERIFY(panel.text().isEmpty());
        QVERIFY(tick(clock, info));
        QCOMPARE(panel.text(), padded);
        QVERIFY(tick(clock, info));
        QCOMPARE(panel.text(), padded.mid(1));
        // The padding was measured once: it never changes.
        QCOMPARE(closing::farewellShownBy(info)->padded(), padded);
        QCOMPARE(progress->value(), n + 53);
    }

    void endsOnTheTickAfterTheLastAndNotBefore()
    {
        ClosingClock clock;
        StartedProgram p;
        Form &info = openClosing(p);
        QTimer *timer = timer1(info);
        controls::ProgressBar *progress = progressBar(info);
        QVERIFY(tick(clock, info, closing::LastTick));
        QCOMPARE(p.ends, 0);
        QCOMPARE(progress->value(), closing::LastTick);
        QVERIFY(info.isVisible());
        QVERIFY(timer->isActive());

        QVERIFY(tick(clock, info));
        QCOMPARE(p.ends, 1);
        QVERIFY(!timer->isActive());
        QVERIFY(!info.isVisible());
        // The bar went back onto the window, hidden, and was not set on the last tick.
        QCOMPARE(progress->parentWidget(), info.client());
        QVERIFY(progress->isHidden());
        QCOMPARE(progress->value(), closing::LastTick);
    }

    void activationMidwayResetsTheBarNotTheCount()
    {
        ClosingClock clock;
        StartedProgram p;
        Form &info = openClosing(p);
        controls::StatusBar *bar = statusBar(info);
        controls::ProgressBar *progress = progressBar(info);
        QVERIFY(tick(clock, info, 40));
        const QString shown = bar->panel(1).text();

        // Bring the choice screen forward with "&Basis", then press the stop sign again.
        p.action("aftrek2")->trigger();
        QCOMPARE(p->activeForm(), &p.form(Role::ChoiceScreen));
        support::click(button(p.form(Role::ChoiceScreen), "Command1"));
        QCOMPARE(p->activeForm(), &info);
        QVERIFY(timer1(info)->isActive());

        QCOMPARE(progress->value(), 0);
        QCOMPARE(progress->parentWidget(), bar);
        QCOMPARE(progress->geometry(), bar->panelRect(2));
        QCOMPARE(bar->panel(1).text(), shown);

        // The count went on from 40.
        QVERIFY(tick(clock, info));
        QCOMPARE(progress->value(), 41);
        QCOMPARE(bar->panel(1).text(), shown.mid(1));
        QVERIFY(tick(clock, info, 110));
        QCOMPARE(p.ends, 1);
    }

    // Activation enables the running timer without starting its interval again, so the end
    // comes on time.
    void activationKeepsTheTimersRhythm()
    {
        StartedProgram p;
        Form &info = openClosing(p);
        QTimer *timer = timer1(info);
        timer->start(); // a whole interval ahead, so that none ends during the test
        const int before = timer->remainingTime();
        QThread::msleep(20);
        p.action("aftrek2")->trigger();
        support::click(button(p.form(Role::ChoiceScreen), "Command1"));
        QCOMPARE(p->activeForm(), &info);
        QVERIFY(timer->isActive());
        QVERIFY2(timer->remainingTime() < before, "the interval began again");
        timer->stop();
    }

    void aGameOpenInFrontDoesNotStopTheCount()
    {
        ClosingClock clock;
        StartedProgram p;
        Form &info = openClosing(p);
        QVERIFY(tick(clock, info, 20));
        p.action("aftrek2")->trigger();
        support::click(button(p.form(Role::ChoiceScreen), "cmdplus"));
        QVERIFY(!p.form(Role::MainWindow).isEnabled());
        QVERIFY(!p.form(Role::ChoiceScreen).isVisible());
        QVERIFY(info.isVisible());
        QVERIFY(tick(clock, info, 130));
        QCOMPARE(p.ends, 0);
        QVERIFY(tick(clock, info));
        QCOMPARE(p.ends, 1);
    }
};

QTEST_MAIN(TestClosingScreen)
#include "closing_screen.moc"
