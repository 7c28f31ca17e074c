// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the recorder: as the teacher finds it (some words recorded, one by the school, one
// recording that cannot be used), and while "boot" is recorded.
#include "fakestudio.h"
#include "gallery.h"
#include "recorderwindow.h"
#include "support.h"
#include "words.h"

#include <QPushButton>
#include <QtTest>

// Takes three pictures of one window over a scripted studio: at rest, while recording, and after
// the second press has kept the recording. Each stage starts from the state the previous one left.
class TestRecorderGallery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::setUpApplication(); }

    void recorder()
    {
        support::setScreenSize(QSize(1280, 1024));
        FakeStudio studio;
        const auto own = [&](const char *clip) {
            studio.states[QString::fromLatin1(clip)] = {Studio::Source::Own, QStringLiteral("/x"), {}};
        };
        own("beeld_sint");
        own("beeld_piet");
        own("beeld_zak");
        own("verdict_right");
        studio.states[QStringLiteral("beeld_dak")] = {Studio::Source::School, {}, {}};
        // A built-in source with a path and a reason makes the row tell of an unusable recording.
        studio.states[QStringLiteral("beeld_schoen")] = {Studio::Source::BuiltIn,
                                                         QStringLiteral("/x/schoen.flac"),
                                                         QStringLiteral("it holds only silence")};
        // The studio is declared first, so it outlives the window that points to it.
        RecorderWindow window(&studio, {}, wordgame::allClips());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        gallery::save(window.grab().toImage(), QStringLiteral("recorder.png"));

        // Peak in dB, seconds, still recording: the meter ends at the loudest, -9. A false here
        // would end the recording before the second press.
        studio.levels = {{-14, 1.3, true}, {-9, 1.4, true}, {-11, 1.5, true}};
        QVERIFY(support::click(window.findChild<QPushButton *>(QStringLiteral("record_beeld_boot"))));
        // Each wait outlasts one poll by 5 ms, so the window's timer can read the levels.
        for (int i = 0; i < 3; ++i)
            QTest::qWait(RecorderWindow::PollMs + 5);
        gallery::save(window.grab().toImage(), QStringLiteral("recorder-recording.png"));
        // The same button now stops and keeps.
        QVERIFY(support::click(window.findChild<QPushButton *>(QStringLiteral("record_beeld_boot"))));
        gallery::save(window.grab().toImage(), QStringLiteral("recorder-kept.png"));
    }
};

QTEST_MAIN(TestRecorderGallery)
#include "recorder_gallery.moc"
