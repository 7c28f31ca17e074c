// SPDX-License-Identifier: GPL-3.0-or-later
// The answer check on its own: which blanks go, and what counts as equal.
#include "answer.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Checks trimming and comparison separately, each through a table of rows that Qt Test runs one by
// one. Trimming takes only the plain space U+0020 off both ends; comparison wants the same
// characters, with no folding of case, accents or width.
class TestWordgameAnswer : public QObject {
    Q_OBJECT
private slots:
    void trimBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("nothing to trim") << "sint"
                                         << "sint";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("only blanks") << "    "
                                     << "";
        QTest::newRow("blanks at both ends") << "  sint   "
                                             << "sint";
        QTest::newRow("inner blanks stay") << " si  nt "
                                           << "si  nt";
        QTest::newRow("tab is no blank") << "\tsint\t"
                                         << "\tsint\t";
        // Trimming stops at the first character that is no blank, so the outer blanks go but the
        // one between the word and the last tab stays.
        QTest::newRow("tab behind a blank") << " \tsint \t "
                                            << "\tsint \t";
        QTest::newRow("no-break space is no blank") << u"\u00A0sint\u00A0"_s << u"\u00A0sint\u00A0"_s;
        QTest::newRow("ideographic space is no blank") << u"\u3000sint "_s << u"\u3000sint"_s;
        // The text ends in the combining mark, not in a blank, so the space before it is kept.
        QTest::newRow("combining mark after a blank") << u"sint \u0301"_s << u"sint \u0301"_s;
        // The emoji takes two QChars, a surrogate pair; losing either half would leave broken
        // text.
        QTest::newRow("emoji kept whole") << u" \U0001F385 "_s << u"\U0001F385"_s;
    }
    void trimBlanks()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(answer::trimBlanks(text), trimmed);
    }

    void isRight_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("right");
        QTest::newRow("the word") << "sint" << true;
        QTest::newRow("capital letter") << "Sint" << false;
        QTest::newRow("all capitals") << "SINT" << false;
        QTest::newRow("one letter too many") << "sintt" << false;
        // A correct beginning is not enough, just as extra letters behind the word are not
        // forgiven.
        QTest::newRow("one letter too few") << "sin" << false;
        QTest::newRow("inner space") << "si nt" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("accented letter") << u"s\u00EDnt"_s << false;
        // Unicode treats this sequence as equivalent to the single accented letter in the row
        // above; both must be wrong.
        QTest::newRow("combining mark") << u"si\u0301nt"_s << false;
        QTest::newRow("dotless i") << u"s\u0131nt"_s << false;
        QTest::newRow("fullwidth letters") << u"\uFF53\uFF49\uFF4E\uFF54"_s << false;
        // The override is invisible on screen but still counts as a character.
        QTest::newRow("right-to-left override") << u"\u202Esint"_s << false;
        QTest::newRow("emoji behind") << u"sint\U0001F385"_s << false;
    }
    void isRight()
    {
        QFETCH(QString, answer);
        QFETCH(bool, right);
        // The expected word goes first and the child's answer second.
        QCOMPARE(answer::isRight(QStringLiteral("sint"), answer), right);
    }
};

QTEST_GUILESS_MAIN(TestWordgameAnswer)
#include "wordgame_answer.moc"
