// SPDX-License-Identifier: GPL-3.0-or-later
// The recorder's window offscreen, over a studio that answers as told: a row and its buttons for
// every clip, Opnemen and its second press (or the end of ten seconds, or Escape, or closing the
// window), Wissen asked first, and every problem said in the window in words a teacher reads.
#include "fakestudio.h"
#include "recorderwindow.h"
#include "support.h"
#include "words.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(Studio::Problem)

namespace {

QPushButton *button(QWidget &w, const QString &kind, const QString &clip)
{
    return w.findChild<QPushButton *>(kind + QLatin1Char('_') + clip);
}

QString message(QWidget &w)
{
    return w.findChild<QLabel *>(QStringLiteral("message"))->text();
}

// The window's timer reads the level until the studio says it stopped, or a while passes.
void recordFor(QWidget &w, int polls)
{
    for (int i = 0; i < polls && static_cast<RecorderWindow &>(w).recordingRow() >= 0; ++i)
        QTest::qWait(RecorderWindow::PollMs + 5);
}

struct Recorder {
    FakeStudio studio;
    std::unique_ptr<RecorderWindow> window;
    explicit Recorder(bool withStudio = true)
    {
        window = std::make_unique<RecorderWindow>(
            withStudio ? &studio : nullptr, QStringLiteral("libsndfile.so.1: cannot open shared object file"),
            wordgame::allClips());
        window->show();
    }
    QPushButton *operator()(const char *kind, const char *clip = "beeld_boot")
    {
        return button(*window, QString::fromLatin1(kind), QString::fromLatin1(clip));
    }
};

} // namespace

class TestRecorderWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::setUpApplication(); }

    // Every clip a row: its word, where its voice comes from, and its four buttons, each named
    // for a screen reader with its word; Luister naar opname and Wissen only where the teacher
    // has a recording.
    void everyClipHasItsRow()
    {
        Recorder r;
        r.studio.states[QStringLiteral("beeld_maan")] = {
            Studio::Source::Own, QStringLiteral("/x/maan.flac"), {}};
        r.studio.states[QStringLiteral("beeld_dak")] = {Studio::Source::School, {}, {}};
        r.studio.states[QStringLiteral("beeld_paard")] = {
            Studio::Source::BuiltIn, QStringLiteral("/x/paard.flac"), QStringLiteral("it is empty")};
        // Shown anew as a recording ends.
        QVERIFY(support::click(r("record", "beeld_sint")));
        QVERIFY(support::click(r("record", "beeld_sint")));
        QCOMPARE(int(wordgame::allClips().size()), 17);
        for (const voice::Clip &c : wordgame::allClips()) {
            const QString word = c.text();
            for (const char *kind : {"listen", "record", "listenrecording", "erase"})
                QVERIFY2(button(*r.window, QString::fromLatin1(kind), c.name()), kind);
            QCOMPARE(r("record", qPrintable(c.name()))->accessibleName(), QStringLiteral("Opnemen: ") + word);
            QCOMPARE(r("listen", qPrintable(c.name()))->accessibleName(), QStringLiteral("Luister: ") + word);
            QVERIFY(r("listen", qPrintable(c.name()))->isEnabled());
            QVERIFY(r("record", qPrintable(c.name()))->isEnabled());
            const bool own =
                c.name() == "beeld_maan" || c.name() == "beeld_paard" || c.name() == "beeld_sint";
            QCOMPARE(r("listenrecording", qPrintable(c.name()))->isEnabled(), own);
            QCOMPARE(r("erase", qPrintable(c.name()))->isEnabled(), own);
            QVERIFY(r.window->findChild<QLabel *>(QStringLiteral("word_") + c.name())->text() == word);
        }
        const auto source = [&](const char *clip) {
            return r.window->findChild<QLabel *>(QStringLiteral("source_") + QLatin1String(clip))->text();
        };
        QCOMPARE(source("beeld_boot"), QStringLiteral("Computerstem"));
        QCOMPARE(source("beeld_maan"), QStringLiteral("Uw opname"));
        QCOMPARE(source("beeld_dak"), QStringLiteral("Opname van de school"));
        QCOMPARE(source("beeld_paard"), QStringLiteral("Uw opname is onbruikbaar"));
        QCOMPARE(source("beeld_sint"), QStringLiteral("Uw opname"));
    }

    // Opnemen records that clip; while it does, its button is Stop, a meter shows the level and
    // every other button waits; Stop keeps the recording.
    void secondPressStopsAndKeeps()
    {
        Recorder r;
        r.studio.levels = {{-40, 0.2, true}, {-12, 0.6, true}, {-6, 1.0, true}};
        QVERIFY(support::click(r("record")));
        QCOMPARE(r.studio.asked, QStringList{"record beeld_boot"});
        QCOMPARE(r("record")->text(), QStringLiteral("Stop"));
        QCOMPARE(r("record")->accessibleName(), QStringLiteral("Stop: boot"));
        QVERIFY(r("record")->isEnabled());
        QVERIFY(!r("listen")->isEnabled());
        QVERIFY(!r("record", "beeld_maan")->isEnabled());
        QVERIFY(!r("listen", "verdict_right")->isEnabled());
        auto *meter = r.window->findChild<QWidget *>(QStringLiteral("meter_beeld_boot"));
        QVERIFY(meter->isVisible());
        QVERIFY(message(*r.window).contains(QStringLiteral("Zeg nu: \u2018boot\u2019")));
        recordFor(*r.window, 4);
        // The meter stands at the loudest peak, -6 dB, and tells a screen reader so.
        QCOMPARE(meter->accessibleDescription(), QStringLiteral("-6 dB"));

        QVERIFY(support::click(r("record")));
        QCOMPARE(r.studio.asked, (QStringList{"record beeld_boot", "keep"}));
        QCOMPARE(r.window->recordingRow(), -1);
        QCOMPARE(r("record")->text(), QStringLiteral("Opnemen"));
        QVERIFY(!meter->isVisible());
        QVERIFY(r("erase")->isEnabled());
        QVERIFY(r("record", "beeld_maan")->isEnabled());
        QCOMPARE(message(*r.window),
                 QStringLiteral("De opname van \u2018boot\u2019 is bewaard: dit horen de kinderen nu."));
    }

    // Ten seconds, or a microphone that went: the recording ends without a press.
    void endsByItself()
    {
        Recorder r;
        r.studio.levels = {{-20, 9.9, true}, {-20, 10.0, false}};
        QVERIFY(support::click(r("record")));
        recordFor(*r.window, 50);
        QCOMPARE(r.studio.asked, (QStringList{"record beeld_boot", "keep"}));
        QCOMPARE(r("record")->text(), QStringLiteral("Opnemen"));
    }

    // Escape, or closing the window, forgets the recording.
    void cancelled_data()
    {
        QTest::addColumn<bool>("byClosing");
        QTest::newRow("Escape") << false;
        QTest::newRow("closing the window") << true;
    }
    void cancelled()
    {
        QFETCH(bool, byClosing);
        Recorder r;
        QVERIFY(support::click(r("record", "verdict_right")));
        if (byClosing) {
            r.window->close();
        } else {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(r("record", "verdict_right"), &escape);
            QCOMPARE(
                message(*r.window),
                QStringLiteral("De opname van \u2018Goed zo!\u2019 is afgebroken; er is niets veranderd."));
        }
        QCOMPARE(r.studio.asked, (QStringList{"record verdict_right", "cancel"}));
        QCOMPARE(r.window->recordingRow(), -1);
        QVERIFY(r("record")->isEnabled() || byClosing);
    }

    // What went wrong is said plainly, in the window; what was there stays.
    void problems_data()
    {
        QTest::addColumn<bool>("starting");
        QTest::addColumn<Studio::Problem>("problem");
        QTest::addColumn<QString>("said");
        QTest::newRow("no microphone") << true << Studio::Problem::NoMicrophone
                                       << "Er is geen microfoon gevonden. Sluit een microfoon of headset aan";
        QTest::newRow("no sound server")
            << true << Studio::Problem::NoSound
            << "Er is geen geluid: de computer heeft geen geluidsserver die antwoordt";
        QTest::newRow("a full disk")
            << false << Studio::Problem::DiskFull
            << "De opname van \u2018boot\u2019 kan niet worden bewaard: de schijf is vol.";
        QTest::newRow("a read-only folder")
            << false << Studio::Problem::ReadOnly
            << "De opname van \u2018boot\u2019 kan niet worden bewaard: in de map "
               "/home/juf/.local/share/sinterklaas/stem mag niet worden geschreven.";
        QTest::newRow("nothing heard") << false << Studio::Problem::NothingHeard
                                       << "In de opname van \u2018boot\u2019 was niets te horen";
        QTest::newRow("the microphone went")
            << false << Studio::Problem::MicrophoneLost
            << "De microfoon viel weg tijdens de opname van \u2018boot\u2019";
    }
    void problems()
    {
        QFETCH(bool, starting);
        QFETCH(Studio::Problem, problem);
        QFETCH(QString, said);
        Recorder r;
        const Studio::Result result{problem, QStringLiteral("No space left on device")};
        if (starting)
            r.studio.recordResult = result;
        else
            r.studio.keepResult = result;
        QVERIFY(support::click(r("record")));
        if (!starting)
            QVERIFY(support::click(r("record")));
        QVERIFY2(message(*r.window).startsWith(said), qPrintable(message(*r.window)));
        // The system's English only where nothing else says what happened; the old recording kept.
        QCOMPARE(message(*r.window).contains(QStringLiteral("No space")),
                 problem == Studio::Problem::NoSound);
        if (!starting && problem != Studio::Problem::NothingHeard &&
            problem != Studio::Problem::MicrophoneLost)
            QVERIFY(message(*r.window).endsWith(QStringLiteral("Wat er was, blijft zoals het was.")));
        QCOMPARE(r.window->recordingRow(), -1);
        QCOMPARE(r("record")->text(), QStringLiteral("Opnemen"));
        QVERIFY(!r("erase")->isEnabled()); // nothing was written
    }

    // After a recording: a word that was far too loud or soft gets a hint.
    void loudnessHints_data()
    {
        QTest::addColumn<double>("peak");
        QTest::addColumn<QString>("hint");
        QTest::newRow("clipped") << -0.1 << "te hard";
        QTest::newRow("soft") << -38.0 << "zacht";
        QTest::newRow("right") << -8.0 << "";
    }
    void loudnessHints()
    {
        QFETCH(double, peak);
        QFETCH(QString, hint);
        Recorder r;
        r.studio.levels = {{peak, 1.0, true}};
        QVERIFY(support::click(r("record")));
        recordFor(*r.window, 2);
        QVERIFY(support::click(r("record")));
        QVERIFY(message(*r.window).startsWith(QStringLiteral("De opname van \u2018boot\u2019 is bewaard")));
        if (hint.isEmpty())
            QVERIFY(!message(*r.window).contains(QStringLiteral(" wel ")));
        else
            QVERIFY2(message(*r.window).contains(hint), qPrintable(message(*r.window)));
    }

    // Wissen asks first; "Niet wissen" keeps the recording.
    void eraseAsksFirst()
    {
        Recorder r;
        r.studio.states[QStringLiteral("beeld_boot")] = {
            Studio::Source::Own, QStringLiteral("/x/boot.flac"), {}};
        r.studio.states[QStringLiteral("beeld_roe")] = {
            Studio::Source::Own, QStringLiteral("/x/roe.flac"), {}};
        QVERIFY(support::click(r("record", "beeld_sint")));
        QVERIFY(support::click(r("record", "beeld_sint"))); // the rows shown anew
        r.studio.asked.clear();
        for (const bool yes : {false, true}) {
            QVERIFY(support::click(r("erase")));
            auto *ask = r.window->findChild<QMessageBox *>(QStringLiteral("askErase"));
            QVERIFY(ask && ask->isVisible());
            QVERIFY(ask->text().contains(QStringLiteral("\u2018boot\u2019")));
            QVERIFY(support::click(ask->findChild<QPushButton *>(yes ? "eraseYes" : "eraseNo")));
            QTRY_VERIFY(!r.window->findChild<QMessageBox *>(QStringLiteral("askErase")));
            QCOMPARE(r.studio.asked, yes ? QStringList{"erase beeld_boot"} : QStringList{});
        }
        QCOMPARE(message(*r.window),
                 QStringLiteral(
                     "Uw opname van \u2018boot\u2019 is gewist: de kinderen horen weer de computerstem."));
        QVERIFY(!r("erase")->isEnabled());
        QVERIFY(r("erase", "beeld_roe")->isEnabled());
    }

    void listening()
    {
        Recorder r;
        QVERIFY(support::click(r("listen", "verdict_wrong")));
        QCOMPARE(r.studio.asked, QStringList{"listen verdict_wrong"});
        r.studio.listenResult = {Studio::Problem::Unreadable, QStringLiteral("it is empty")};
        QVERIFY(support::click(r("listen")));
        QCOMPARE(message(*r.window),
                 QStringLiteral("De opname van \u2018boot\u2019 kan niet worden gelezen (it is empty)."));
    }

    // Without the sound module: nothing can be pressed, and the window says why.
    void withoutSound()
    {
        Recorder r(false);
        QVERIFY(message(*r.window).startsWith(QStringLiteral("Opnemen en luisteren kan nu niet")));
        QVERIFY(message(*r.window).contains(QStringLiteral("libsndfile")));
        for (const voice::Clip &c : wordgame::allClips())
            for (const char *kind : {"listen", "record", "listenrecording", "erase"})
                QVERIFY(!button(*r.window, QString::fromLatin1(kind), c.name())->isEnabled());
    }
};

QTEST_MAIN(TestRecorderWindow)
#include "recorder_window.moc"
