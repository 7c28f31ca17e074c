// SPDX-License-Identifier: GPL-3.0-or-later
// The word game's turns, without widgets: a table of actions and what the turn says after each.
#include "turn.h"
#include "words.h"

#include <QtTest>

using wordgame::Turn;

namespace {

// Without a default, compilers that check switches over enums can warn when a stage is added here
// without a name.
QString stageName(Turn::Stage s)
{
    switch (s) {
    case Turn::Stage::Start:
        return QStringLiteral("start");
    case Turn::Stage::Choosing:
        return QStringLiteral("choosing");
    case Turn::Stage::Spelling:
        return QStringLiteral("spelling");
    case Turn::Stage::Judged:
        return QStringLiteral("judged");
    }
    // Reached only by a value outside the four stages; the empty name then makes the comparison
    // fail.
    return {};
}

// The turn as one line: stage, word, answer in brackets, whether the box takes input, and the
// verdict once judged.
QString describe(const Turn &t)
{
    // The four values go in through one arg() call, which fills them in a single pass, so a
    // percent sign in the answer is not taken for a placeholder.
    QString s = QStringLiteral("%1 %2 [%3] %4")
                    .arg(stageName(t.stage()), t.word().isEmpty() ? QStringLiteral("-") : t.word(),
                         t.answer(), t.answerOpen() ? QStringLiteral("open") : QStringLiteral("closed"));
    // The verdict is asked for only once there is one; in the other stages the line ends at open
    // or closed.
    if (t.stage() == Turn::Stage::Judged)
        s += t.isRight() ? QStringLiteral(" right") : QStringLiteral(" wrong");
    return s;
}

// Actions: "start", "leave", "check", a number "n1".."n15", a letter "l:x", keyboard text "k:...".
void act(Turn &t, const QString &action)
{
    // The whole words are tried before the prefixes. Numbers count from 1 as on the buttons, but
    // choose() counts from 0: "n7" calls choose(6). An unknown action leaves the turn alone, so
    // its line repeats the previous state.
    if (action == u"start")
        t.start();
    else if (action == u"leave")
        t.leave();
    else if (action == u"check")
        t.check();
    else if (action.startsWith(u"n"))
        t.choose(action.mid(1).toInt() - 1);
    else if (action.startsWith(u"l:"))
        t.typeLetter(action.at(2));
    else if (action.startsWith(u"k:"))
        t.editAnswer(action.mid(2));
}

} // namespace

// Runs lists of actions against a single Turn and compares a one-line description taken after each
// action. A turn goes from start to choosing, spelling and judged, and the start action leads back
// to choosing. Because state carries over from action to action, each expected line depends on all
// the actions before it in its row.
class TestWordgameTurns : public QObject {
    Q_OBJECT
private slots:
    // The two lists run in parallel: the expected line at a position describes the turn after the
    // action at that position, so they must have equal lengths.
    void turns_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a right turn")
            << QStringList{"start", "n7", "l:r", "l:o", "l:e", "check"}
            << QStringList{"choosing - [] open",      "spelling roe [] open",
                           "spelling roe [r] open",   "spelling roe [ro] open",
                           "spelling roe [roe] open", "judged roe [roe] closed right"};
        // Starting again clears the answer at once but keeps the old word until a number is
        // chosen: mijter is still there while choosing, then sint replaces it.
        QTest::newRow("a wrong turn, then the next")
            << QStringList{"start", "n12", "l:m", "check", "start", "n1"}
            << QStringList{"choosing - [] open",       "spelling mijter [] open",
                           "spelling mijter [m] open", "judged mijter [m] closed wrong",
                           "choosing mijter [] open",  "spelling sint [] open"};
        QTest::newRow("the start button twice")
            << QStringList{"start", "start"} << QStringList{"choosing - [] open", "choosing - [] open"};
        // Keyboard edits last until the next letter button, which rebuilds from the letters typed.
        QTest::newRow("typed x goes with the next letter")
            << QStringList{"start", "n1", "l:s", "l:i", "k:six", "l:n"}
            << QStringList{"choosing - [] open",      "spelling sint [] open",    "spelling sint [s] open",
                           "spelling sint [si] open", "spelling sint [six] open", "spelling sint [sin] open"};
        // The blanks stay in the answer while spelling and go at the check, which also stores the
        // trimmed text: [  sint ] becomes [sint].
        QTest::newRow("typed text judged as it stands, without its outer blanks")
            << QStringList{"start", "n1", "l:s", "k:  sint ", "check"}
            << QStringList{"choosing - [] open", "spelling sint [] open", "spelling sint [s] open",
                           "spelling sint [  sint ] open", "judged sint [sint] closed right"};
        // No letter button is used here, so keyboard text alone is enough for an answer.
        QTest::newRow("the case counts")
            << QStringList{"start", "n2", "k:Piet", "check"}
            << QStringList{"choosing - [] open", "spelling piet [] open", "spelling piet [Piet] open",
                           "judged piet [Piet] closed wrong"};
        // Leaving keeps the judged answer, closed, until the next start.
        QTest::newRow("left and started again")
            << QStringList{"start", "n14", "l:d", "check", "leave", "start"}
            << QStringList{"choosing - [] open",          "spelling dak [] open", "spelling dak [d] open",
                           "judged dak [d] closed wrong", "start dak [d] closed", "choosing dak [] open"};
        // What the window offers no button for changes nothing.
        QTest::newRow("out of turn") << QStringList{"n3",    "l:a", "check", "start", "l:a",
                                                    "check", "n16", "n3",    "start"}
                                     << QStringList{"start - [] open",     "start - [] open",
                                                    "start - [] open",     "choosing - [] open",
                                                    "choosing - [] open",  "choosing - [] open",
                                                    "choosing - [] open",  "spelling zak [] open",
                                                    "spelling zak [] open"};
    }
    void turns()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, expected);
        Turn t;
        QStringList got;
        for (const QString &a : actions) {
            act(t, a);
            got << describe(t);
        }
        // Comparing whole lists makes a failure name the first position that differs, which is the
        // action that went wrong.
        QCOMPARE(got, expected);
    }

    // The answer holds at most AnswerLength characters, from the letters and from the keyboard.
    void answerStopsAtItsLimit()
    {
        Turn t;
        t.start();
        t.choose(0);
        // The last five letters are over the limit and must be ignored.
        for (int i = 0; i < wordgame::AnswerLength + 5; ++i)
            t.typeLetter(u's');
        QCOMPARE(t.answer(), QString(wordgame::AnswerLength, u's'));
        // One character too many from the keyboard: the text is cut to the limit instead of being
        // refused or kept whole.
        t.editAnswer(QString(wordgame::AnswerLength + 1, u'x'));
        QCOMPARE(t.answer().size(), wordgame::AnswerLength);
        // The letter button rebuilds from the letters typed before, dropping the x's. Those
        // letters already fill the limit, so the i is not added and the answer is the row of s
        // again.
        t.typeLetter(u'i');
        QCOMPARE(t.answer(), QString(wordgame::AnswerLength, u's'));
    }
};

// Turn needs no widgets, so the test runs without a GUI application or a display.
QTEST_GUILESS_MAIN(TestWordgameTurns)
#include "wordgame_turns.moc"
