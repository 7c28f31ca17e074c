// SPDX-License-Identifier: GPL-3.0-or-later
// The word game played offscreen through real clicks and keys.
#include "answer.h"
#include "catalogue.h"
#include "units.h"
#include "wordgame_support.h"
#include "wordgame_windows.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>

#include <algorithm>

using controls::PictureButton;
using support::button;
using support::label;
using support::nameOf;
using support::picture;
using support::StartedProgram;
using support::textBox;
using wordgame::play;
using namespace Qt::StringLiterals;

namespace {

// The window's controls that would be seen were the window on the screen.
QStringList visibleControls(Form &w)
{
    // A control counts as visible when nothing between it and the client area hides it.
    // isVisibleTo() ignores the window's own state, so the rows that end with a closed game can
    // still be checked.
    QStringList names;
    for (QWidget *c : w.client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!c->objectName().isEmpty() && c->isVisibleTo(w.client()))
            names << nameOf(c);
    }
    // Sorted like the list from expected(), so that comparing the two doesn't depend on the
    // stacking order of the controls.
    names.sort();
    return names;
}

// The always visible wallpaper and frames, plus the listed controls; "numbers" and "letters"
// stand for the fifteen number buttons and the 26 letter buttons.
QStringList expected(const QString &list)
{
    // These three names go into each expected list, so the test rows leave them out. A row that
    // named one of them would hold it twice and fail.
    QStringList names{u"Image2"_s, u"Shape1"_s, u"Shape2"_s};
    for (const QString &s : list.split(u' ', Qt::SkipEmptyParts)) {
        // The number buttons are listed in the order of their numbers: "cmdsint" is 1, "cmdroe" is
        // 7 and "cmdboek" is 15.
        if (s == u"numbers"_s) {
            names << QStringList{u"cmdsint"_s,   u"cmdpiet"_s,   u"cmdzak"_s,   u"cmdschoen"_s, u"cmdklomp"_s,
                                 u"cmdwortel"_s, u"cmdroe"_s,    u"cmdpak"_s,   u"cmdstaf"_s,   u"cmdboot"_s,
                                 u"cmdmaan"_s,   u"cmdmijter"_s, u"cmdpaard"_s, u"cmddak"_s,    u"cmdboek"_s};
        } else if (s == u"letters"_s) {
            // The elements run from cmdCHR(0) for "a" to cmdCHR(25) for "z".
            for (int i = 0; i < 26; ++i)
                names << u"cmdCHR(%1)"_s.arg(i);
        } else {
            // Other words pass through unchanged, so an element of a control array must be written
            // with its index, as in "imgbeeld(6)".
            names << s;
        }
    }
    names.sort();
    return names;
}

// Finds the letter buttons by object name. They share the plain name "cmdCHR", and their place in
// the row is kept in the "index" property. The result follows the order of the client's children,
// so two calls can be compared as lists.
QList<PictureButton *> letterButtonsOf(Form &w)
{
    QList<PictureButton *> found;
    for (auto *b : w.client()->findChildren<PictureButton *>(u"cmdCHR"_s, Qt::FindDirectChildrenOnly))
        found << b;
    return found;
}

// A key as the keyboard delivers it: to the widget that has the focus in the active window.
bool press(Form &w, Qt::Key key)
{
    // Qt reports no focus widget while none of the program's windows is active, so null is an
    // expected outcome here and has to be handled before the key is sent.
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != w.client()) {
        qWarning("the word game has no keyboard focus");
        // Callers wrap press() in QVERIFY, so this stops the test at the key that had nowhere to
        // go.
        return false;
    }
    // True means only that the key was delivered. Whether it did anything is for the caller to
    // check.
    QTest::keyClick(focus, key);
    return true;
}

// The smallest rectangle holding every pixel that differs from the background colour: the ink.
QRect inkBounds(const QImage &image, QColor background)
{
    // Starts as a null rectangle; uniting it with the first ink pixel gives that single pixel. An
    // image without ink returns it still null, with top and left at 0, which the edge check in
    // wordLabelShowsWholeWords() rejects.
    QRect ink;
    // Counts in the image's own pixels, not in scaled units: at a ratio of 2 a label 100 units
    // wide is scanned over 200 columns.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The differences of the three channels are added up and must exceed 48. A pixel 16
            // off in each channel gives 48 and is still background; 17 off in each gives 51 and is
            // ink. Faint smoothing at the edge of a letter therefore doesn't widen the rectangle.
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                    std::abs(c.blue() - background.blue()) >
                48)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

} // namespace

class TestWordgame : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once, before the first test function.
    void initTestCase() { support::setUpApplication(); }

    void firstShowingIsCentredWithOnlyTheStartButton_data()
    {
        // Two screen sizes, so that a position fixed for one of them can't pass as centred.
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1280 x 1024") << QSize(1280, 1024);
        QTest::newRow("1024 x 768") << QSize(1024, 768);
    }
    void firstShowingIsCentredWithOnlyTheStartButton()
    {
        QFETCH(QSize, screen);
        // The screen size has to be known when the program is built, because the window takes its
        // place as it opens.
        StartedProgram p(screen);
        Form &w = wordgame::open(p);
        QVERIFY(w.isLoaded());
        QVERIFY(w.isVisible());
        QVERIFY(w.isEnabled());
        // While the game is open it behaves like a modal window: the main window is disabled and
        // the choice screen is hidden. leavingAndComingBack() checks that both are undone.
        QVERIFY(!p.form(Role::MainWindow).isEnabled());
        QVERIFY(!p.form(Role::ChoiceScreen).isVisible());
        QCOMPARE(p->activeForm(), &w);
        QVERIFY(w.outer()->isWindow());
        QCOMPARE(w.outer()->windowTitle(), u"Sinterklaas "_s);
        QVERIFY(!w.outer()->windowIcon().isNull());
        QCOMPARE(w.client()->size(), QSize(808, 529));

        // The frame counts in the centring, so the expected corner is worked out from the outer
        // size including the border and title bar, not from the client size above.
        QCOMPARE(w.outer()->pos(), support::centredCorner(screen, w.outer()->frameGeometry().size()));
        QCOMPARE(visibleControls(w), expected(u"cmdkies"_s));
    }

    // The border is sizable; the controls keep their places whatever the size.
    void resizingMovesNoControl()
    {
        StartedProgram p;
        Form &w = wordgame::open(p);
        // A started turn puts the complete letter row in place, so the copied buttons are among
        // the controls that must not move.
        QVERIFY(play(p, u"kies 3"_s));
        // The key carries the index of an array element, so each letter button and each picture
        // has its own entry. Hidden controls are recorded as well, since findChildren() doesn't
        // look at visibility.
        QHash<QString, QRect> before;
        for (QWidget *c : w.client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            before.insert(nameOf(c), c->geometry());
        // One size larger than the design, one smaller, and finally the original client size.
        for (QSize size : {QSize(1000, 700), QSize(300, 200), QSize(808, 529)}) {
            w.outer()->resize(size);
            // Lets pending resize and layout events run first; without this a control that moves
            // late would go unnoticed.
            QCoreApplication::processEvents();
            QCOMPARE(w.outer()->size(), size);
            for (QWidget *c : w.client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                QCOMPARE(c->geometry(), before.value(nameOf(c)));
        }
    }

    void screenStates_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("visible");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("boxEnabled");

        const QString spelling7 = u"imgbeeld(6) lblnaam txtnaam letters cmdcontrole"_s;
        QTest::newRow("start") << ""
                               << "cmdkies"
                               << "" << true;
        QTest::newRow("choosing") << "kies"
                                  << "cmdkies numbers"
                                  << "" << true;
        QTest::newRow("spelling 7") << "kies 7" << spelling7 << "" << true;
        QTest::newRow("spelling 7 with letters") << "kies 7 r o" << spelling7 << "ro" << true;
        QTest::newRow("clicks on pictures, word and background")
            << "kies 7 r poke" << spelling7 << "r" << true;
        QTest::newRow("judged right") << "kies 7 r o e check"
                                      << "cmdkies cmdstop imgbeeld(6) lblnaam txtnaam imgbeloning"
                                      << "roe" << false;
        QTest::newRow("judged wrong") << "kies 7 r o check"
                                      << "cmdkies cmdstop imgbeeld(6) lblnaam txtnaam imgstraf"
                                      << "ro" << false;
        QTest::newRow("next turn after right") << "kies 7 r o e check kies"
                                               << "cmdkies numbers"
                                               << "" << true;
        QTest::newRow("next turn after wrong") << "kies 7 check kies"
                                               << "cmdkies numbers"
                                               << "" << true;
        QTest::newRow("second word") << "kies 7 check kies 12"
                                     << "imgbeeld(11) lblnaam txtnaam letters cmdcontrole"
                                     << "" << true;
        // Hidden with the window; what the next showing will present.
        QTest::newRow("left with the stop button") << "kies 7 r o check stop"
                                                   << "cmdkies"
                                                   << "ro" << false;
        QTest::newRow("opened again") << "kies 7 r o check stop woord"
                                      << "cmdkies"
                                      << "ro" << false;
        QTest::newRow("opened again, start button") << "kies 7 r o check stop woord kies"
                                                    << "cmdkies numbers"
                                                    << "" << true;
    }
    void screenStates()
    {
        QFETCH(QString, script);
        QFETCH(QString, visible);
        QFETCH(QString, box);
        QFETCH(bool, boxEnabled);
        StartedProgram p;
        Form &w = wordgame::open(p);
        controls::TextBox *txtnaam = textBox(w, "txtnaam");
        QVERIFY(play(p, script));
        QCOMPARE(visibleControls(w), expected(visible));
        QCOMPARE(txtnaam->text(), box);
        QCOMPARE(txtnaam->isEnabled(), boxEnabled);
    }

    // Each number shows its own picture and word, with an empty answer box that takes the
    // keys at once.
    void everyNumberShowsItsPictureAndWord_data()
    {
        // The number is what the script picks, counted from 1; the index is the picture's element,
        // counted from 0.
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("word");
        // The order must be that of the number buttons. In row 6 the button is named "cmdwortel",
        // while the picture and the word to spell are "peen".
        const char *rows[][2] = {
            {"beeld_sint", "sint"},     {"beeld_piet", "piet"},   {"beeld_zak", "zak"},
            {"beeld_schoen", "schoen"}, {"beeld_klomp", "klomp"}, {"beeld_peen", "peen"},
            {"beeld_roe", "roe"},       {"beeld_pak", "pak"},     {"beeld_staf", "staf"},
            {"beeld_boot", "boot"},     {"beeld_maan", "maan"},   {"beeld_mijter", "mijter"},
            {"beeld_paard", "paard"},   {"beeld_dak", "dak"},     {"beeld_boek", "boek"}};
        // Ties the rows to the game's own table: adding a word there without a row here fails
        // instead of leaving the new word untested.
        QCOMPARE(std::size(rows), wordgame::Words.size());
        for (int n = 1; n <= int(std::size(rows)); ++n)
            QTest::addRow("%d %s", n, rows[n - 1][1])
                << n << n - 1 << QString::fromLatin1(rows[n - 1][0]) << QString::fromLatin1(rows[n - 1][1]);
    }
    void everyNumberShowsItsPictureAndWord()
    {
        QFETCH(int, number);
        QFETCH(int, index);
        QFETCH(QString, picture);
        QFETCH(QString, word);
        StartedProgram p;
        Form &w = wordgame::open(p);
        controls::TextBox *txtnaam = textBox(w, "txtnaam");
        QVERIFY(play(p, u"kies %1"_s.arg(number)));
        QCOMPARE(visibleControls(w),
                 expected(u"imgbeeld(%1) lblnaam txtnaam letters cmdcontrole"_s.arg(index)));
        // The function needs its namespace here, because QFETCH has made a local string called
        // "picture" that hides it.
        QCOMPARE(support::picture(w, "imgbeeld", index)->picture().name(), picture);
        QCOMPARE(label(w, "lblnaam")->text(), word);
        QCOMPARE(txtnaam->text(), QString());
        QVERIFY(txtnaam->isEnabled());
        // Picking a number moves the focus into the box by itself, so the keys below are typed
        // without a click first.
        QCOMPARE(QApplication::focusWidget(), txtnaam);

        // Spelling the label's word exactly has to earn the reward picture, which shows that the
        // label and the judged word agree for each number.
        QTest::keyClicks(QApplication::focusWidget(), word);
        QVERIFY(play(p, u"check"_s));
        QVERIFY(support::picture(w, "imgbeloning")->isVisible());
        QVERIFY(!support::picture(w, "imgstraf")->isVisible());
    }

    // A number says its word, the check its verdict; nothing else speaks.
    void speaks_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("start button") << "kies" << QStringList{};
        QTest::newRow("number 7 says roe") << "kies 7" << QStringList{"beeld_roe"};
        // Only the number speaks here; the two letter clicks and the two typed keys add nothing to
        // the list.
        QTest::newRow("number 1, letters and typing") << "kies 1 s i type:nt" << QStringList{"beeld_sint"};
        QTest::newRow("right") << "kies 7 r o e check" << QStringList{"beeld_roe", "verdict_right"};
        QTest::newRow("wrong") << "kies 7 r o check" << QStringList{"beeld_roe", "verdict_wrong"};
        QTest::newRow("next turn") << "kies 7 check kies 12"
                                   << QStringList{"beeld_roe", "verdict_wrong", "beeld_mijter"};
        // Leaving, reopening and pressing the start button are silent, so the list ends with the
        // verdict.
        QTest::newRow("stop and back")
            << "kies 6 type:peen check stop woord kies" << QStringList{"beeld_peen", "verdict_right"};
    }
    // Compares the complete list of sounds in order, so an extra or repeated one fails as well as
    // a missing one.
    void speaks()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, said);
        StartedProgram p;
        // The recorder is in place before the game opens, so a sound made while opening would be
        // caught. It is held by reference because the list grows while the script runs.
        const support::RecordingSpeaker &voice = support::listenTo(p);
        wordgame::open(p);
        QVERIFY(play(p, script));
        QCOMPARE(voice.said, said);
    }

    // What a screen reader hears without moving the focus (the word, the answer so far after each
    // letter button, the verdict), one message a press, and where the keyboard goes on from.
    void announces_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<QString>("focus");
        const QString pick = u"Kies een nummer."_s;
        QTest::newRow("start button: the numbers") << "kies" << QStringList{pick} << "cmdkies";
        QTest::newRow("number 7: the word") << "kies 7" << QStringList{pick, "roe"} << "txtnaam";
        QTest::newRow("letters: the answer so far")
            << "kies 1 s i n" << QStringList{pick, "sint", "s", "si", "sin"} << "cmdCHR";
        QTest::newRow("a letter after typing: the box as rebuilt")
            << "kies 1 s type:x i" << QStringList{pick, "sint", "s", "si"} << "cmdCHR";
        QTest::newRow("right") << "kies 7 r o e check"
                               << QStringList{pick, "roe", "r", "ro", "roe", "Goed zo!"} << "cmdkies";
        QTest::newRow("wrong") << "kies 7 r o check"
                               << QStringList{pick, "roe", "r", "ro", "Probeer het nog eens."} << "cmdkies";
        QTest::newRow("next word") << "kies 7 check kies 12"
                                   << QStringList{pick, "roe", "Probeer het nog eens.", pick, "mijter"}
                                   << "txtnaam";
    }
    void announces()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, heard);
        QFETCH(QString, focus);
        StartedProgram p;
        Form &w = wordgame::open(p);
        QVERIFY(QTest::qWaitForWindowActive(w.client()));
        support::Announcements screenReader;
        QVERIFY(play(p, script));
        QCOMPARE(screenReader.heard, heard);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    // Every word of the table is shown whole in its label, dots, ascenders and descenders, at the
    // scales of a plain, a large-text (144 dpi) and a doubled desktop: the label's ink is as tall
    // and as wide as the word drawn with the same font on a canvas with room to spare, and keeps
    // off the label's edges.
    void wordLabelShowsWholeWords_data()
    {
        QTest::addColumn<double>("ratio");
        // The ratio is the resolution divided by 96, so 144 dpi gives 1.5.
        QTest::newRow("96 dpi") << 1.0;
        QTest::newRow("144 dpi") << 1.5;
        QTest::newRow("scale factor 2") << 2.0;
    }
    // Draws each word a second time with plenty of room and compares the two rectangles of ink.
    // Only sizes are compared, since the words start at different places in the two images.
    void wordLabelShowsWholeWords()
    {
        QFETCH(double, ratio);
        StartedProgram p({QRect(0, 0, 1600, 1200)}, 0, ratio);
        Form &w = wordgame::open(p);
        controls::Label *word = label(w, "lblnaam");
        const QColor back = word->palette().color(QPalette::Window);
        // Words are picked by number, so the count starts at 1 and includes the table's size.
        for (std::size_t n = 1; n <= wordgame::Words.size(); ++n) {
            QVERIFY(play(p, u"kies %1"_s.arg(n)));
            const QString text = word->text();
            QImage shown = word->grab().toImage();
            // Both images must have the same number of pixels per unit, or the sizes compared
            // below would mean different things.
            QCOMPARE(shown.devicePixelRatio(), ratio);
            // The corner pixel stands for the background. It is taken from the grabbed image, so
            // the canvas is filled with just the colour the label really shows.
            const QColor labelBack = shown.pixelColor(0, 0);
            const QRect ink = inkBounds(shown, labelBack);

            // Three labels wide and three high, measured in real pixels because the grabbed
            // image's size already includes the ratio.
            QImage canvas(shown.size() * 3, QImage::Format_RGB32);
            // Set before the painter is opened, so that the font and the positions are scaled as
            // they are in the label.
            canvas.setDevicePixelRatio(ratio);
            canvas.fill(labelBack);
            QPainter painter(&canvas);
            painter.setFont(word->font());
            painter.setPen(Qt::black);
            // The point is the left end of the baseline, in unscaled units. For a label of 100 by
            // 40 the canvas measures 300 by 120 and the word starts at (100, 60), which leaves
            // room on all sides for whatever the label might cut off.
            painter.drawText(QPointF(word->width(), 1.5 * word->height()), text);
            // The painter is closed before the canvas is scanned, so all drawing has reached the
            // image.
            painter.end();
            const QRect whole = inkBounds(canvas, labelBack);

            const QString what = u"\"%1\" at %2: ink %3,%4 %5x%6 in %7x%8, whole %9x%10"_s.arg(text)
                                     .arg(ratio)
                                     .arg(ink.x())
                                     .arg(ink.y())
                                     .arg(ink.width())
                                     .arg(ink.height())
                                     .arg(shown.width())
                                     .arg(shown.height())
                                     .arg(whole.width())
                                     .arg(whole.height());
            // At least one free row or column must remain on each side. For an image 40 pixels
            // high the last row is 39, so the ink may reach row 38 at most. Ink on the edge could
            // be the remains of a letter that was cut.
            QVERIFY2(ink.top() > 0 && ink.left() > 0 && ink.bottom() < shown.height() - 1 &&
                         ink.right() < shown.width() - 1,
                     qPrintable(what));
            // One pixel of difference is accepted, as smoothing can fall differently when a word
            // is drawn at another position.
            QVERIFY2(std::abs(ink.height() - whole.height()) <= 1 &&
                         std::abs(ink.width() - whole.width()) <= 1,
                     qPrintable(what));
            // Judging the empty answer ends the turn. The start button is hidden while a word is
            // being spelled, so the next round's "kies" needs this.
            QVERIFY(play(p, u"check"_s));
        }
        Q_UNUSED(back);
    }

    // Entering the answer box by a key keeps the letters the buttons typed: the cursor goes to the
    // end with nothing selected, so that the next key adds to them. A click places the cursor as
    // it always did.
    void enteringTheBoxByAKeyKeepsItsLetters_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Shift+Tab from the check button") << int(Qt::Key_Backtab);
        QTest::newRow("left arrow from the check button") << int(Qt::Key_Left);
        QTest::newRow("up arrow from the check button") << int(Qt::Key_Up);
        QTest::newRow("Tab round from the check button") << int(Qt::Key_Tab);
    }
    // Starts from the check button with "sin" in the box, walks back into the box with one
    // repeated key, and types the missing letter.
    void enteringTheBoxByAKeyKeepsItsLetters()
    {
        QFETCH(int, key);
        StartedProgram p;
        Form &w = wordgame::open(p);
        QVERIFY(play(p, u"kies 1 s i n"_s));
        controls::TextBox *box = textBox(w, "txtnaam");
        button(w, "cmdcontrole")->setFocus(Qt::TabFocusReason);
        // While spelling, the controls that can take the focus are the box, 26 letter buttons and
        // the check button, 28 at most. Forty presses are enough for a full round, and the limit
        // turns a key that never arrives into a failure instead of an endless loop.
        for (int i = 0; i < 40 && QApplication::focusWidget() != box; ++i)
            QVERIFY(press(w, Qt::Key(key)));
        QCOMPARE(QApplication::focusWidget(), box);
        QVERIFY(!box->hasSelectedText());
        // Position 3 is the end of "sin".
        QCOMPARE(box->cursorPosition(), 3);
        // The result tells the cases apart: with the letters selected the key would leave "t", and
        // with the cursor in front it would make "tsin".
        QTest::keyClick(box, Qt::Key_T);
        QCOMPARE(box->text(), u"sint"_s);

        // A click into the box selects nothing either, and leaves the cursor where it lands.
        button(w, "cmdcontrole")->setFocus(Qt::TabFocusReason);
        // Two pixels from the left edge is before the first letter, so the cursor must land at 0.
        // Entry by a key would have put it at 4, behind "sint".
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
        QCOMPARE(QApplication::focusWidget(), box);
        QVERIFY(!box->hasSelectedText());
        QCOMPARE(box->cursorPosition(), 0);
    }

    // Screen readers name the answer box, which shows no name of its own, and hear
    // announcements as a notification on a status bar (which Orca says without "melding").
    void screenReadersNameTheAnswerBox()
    {
        StartedProgram p;
        Form &w = wordgame::open(p);
        QVERIFY(play(p, "kies 7"));
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(textBox(w, "txtnaam"));
        QCOMPARE(box->text(QAccessible::Name), u"Typ het woord"_s);
        QCOMPARE(box->role(), QAccessible::EditableText);
        QVERIFY(box->state().editable && box->state().focusable && !box->state().readOnly);
        auto *announcer = w.client()->findChild<controls::Announcer *>();
        QAccessibleInterface *notification = QAccessible::queryAccessibleInterface(announcer->notification());
        QCOMPARE(notification->role(), QAccessible::Notification);
        QCOMPARE(notification->text(QAccessible::Name), u"roe"_s);
        QCOMPARE(notification->parent()->role(), QAccessible::StatusBar);
        QCOMPARE(notification->parent()->text(QAccessible::Name), u"berichten"_s);
    }

    // The answer box's text read as a screen reader reads it: by offsets, and in runs of equal
    // attributes, which Orca joins to say the text. The runs from offset 0 on cover the whole
    // text, without an empty run, so that no letter is left out.
    void screenReadersReadTheWholeAnswer_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("answer");
        QTest::newRow("empty") << "kies 1"
                               << "";
        QTest::newRow("one letter") << "kies 3 p"
                                    << "p";
        QTest::newRow("two letters") << "kies 2 p i"
                                     << "pi";
        QTest::newRow("three letters") << "kies 1 s i n"
                                       << "sin";
        QTest::newRow("judged, in the disabled box") << "kies 1 s i n t check"
                                                     << "sint";
    }
    void screenReadersReadTheWholeAnswer()
    {
        QFETCH(QString, script);
        QFETCH(QString, answer);
        StartedProgram p;
        Form &w = wordgame::open(p);
        QVERIFY(play(p, script));
        QAccessibleTextInterface *text =
            QAccessible::queryAccessibleInterface(textBox(w, "txtnaam"))->textInterface();
        QVERIFY(text);
        const int n = int(answer.size());
        QCOMPARE(text->characterCount(), n);
        QCOMPARE(text->text(0, n), answer);
        // Each letter where the box draws it, left to right; a point on it finds it again.
        controls::TextBox *box = textBox(w, "txtnaam");
        const QRect boxOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
        for (int i = 0; i < n; ++i) {
            QCOMPARE(text->text(i, i + 1), answer.mid(i, 1));
            const QRect letter = text->characterRect(i);
            QVERIFY(!letter.isEmpty() && boxOnScreen.contains(letter));
            if (i > 0)
                QVERIFY(letter.left() >= text->characterRect(i - 1).right());
            QCOMPARE(text->offsetAtPoint(letter.topLeft() + QPoint(1, letter.height() / 2)), i);
        }
        // Orca's walk: a run at each offset not yet covered, joined where the attributes agree.
        int covered = 0;
        while (covered < n) {
            int start = -1;
            int end = -1;
            QCOMPARE(text->attributes(covered, &start, &end), QString());
            QVERIFY2(start <= covered && end > covered,
                     qPrintable(u"run %1 to %2 at offset %3"_s.arg(start).arg(end).arg(covered)));
            covered = end;
        }
        QCOMPARE(covered, n);
        int start = -1;
        int end = -1;
        text->attributes(n, &start, &end);
        QCOMPARE(end, n);
    }

    // A screen reader's edits of the box reach the answer as typing does, within its length;
    // the judged box takes none.
    void screenReadersEditTheAnswerAsTyping()
    {
        StartedProgram p;
        Form &w = wordgame::open(p);
        QVERIFY(play(p, "kies 1 s i"));
        const wordgame::Turn &turn = *wordgame::turnShownBy(w);
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(textBox(w, "txtnaam"));
        QAccessibleEditableTextInterface *edit = box->editableTextInterface();
        QVERIFY(edit);
        edit->insertText(2, u"nt"_s);
        QCOMPARE(turn.answer(), u"sint"_s);
        edit->replaceText(1, 3, u"a"_s);
        QCOMPARE(turn.answer(), u"sat"_s);
        edit->deleteText(0, 1);
        QCOMPARE(turn.answer(), u"at"_s);
        box->setText(QAccessible::Value, QString(wordgame::AnswerLength + 3, u'o'));
        QCOMPARE(turn.answer(), QString(wordgame::AnswerLength, u'o'));
        QVERIFY(play(p, "check"));
        const QString judged = turn.answer();
        edit->insertText(0, u"x"_s);
        QCOMPARE(turn.answer(), judged);
        QCOMPARE(textBox(w, "txtnaam")->text(), judged);
    }

    // One row a way to the verdict: letter clicks, keys, the box showing the answer as judged
    // (without its outer blanks), and a wrong answer. Which answers are right is the answer
    // check's table (wordgame_answer).
    void answers_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("box");
        QTest::newRow("letter clicks") << 1 << "s i n t"
                                       << "" << true << "sint";
        QTest::newRow("keyboard") << 1 << ""
                                  << "sint" << true << "sint";
        QTest::newRow("blanks around the word") << 1 << ""
                                                << "  sint " << true << "sint";
        QTest::newRow("one letter too few") << 1 << "s i n"
                                            << "" << false << "sin";
    }
    void answers()
    {
        QFETCH(int, number);
        QFETCH(QString, letters);
        QFETCH(QString, typed);
        QFETCH(bool, right);
        QFETCH(QString, box);
        StartedProgram p;
        Form &w = wordgame::open(p);
        controls::TextBox *txtnaam = textBox(w, "txtnaam");
        QVERIFY(play(p, u"kies %1 %2"_s.arg(number).arg(letters)));
        if (!typed.isEmpty()) {
            QVERIFY(support::click(txtnaam));
            QTest::keyClick(txtnaam, Qt::Key_End);
            QTest::keyClicks(txtnaam, typed);
        }
        QVERIFY(play(p, u"check"_s));
        QCOMPARE(picture(w, "imgbeloning")->isVisible(), right);
        QCOMPARE(picture(w, "imgstraf")->isVisible(), !right);
        QCOMPARE(txtnaam->text(), box);
        QVERIFY(txtnaam->isVisible());
        QVERIFY(!txtnaam->isEnabled());
    }

    // Free text from a child's hands comes through the input method, long texts through the
    // clipboard: kept as they came, up to the box's length, and judged by the exact comparison
    // (which letters count is the answer check's table, wordgame_answer).
    void unusualAnswers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<bool>("right");
        QTest::newRow("the word itself") << u"sint"_s << false << true;
        QTest::newRow("right-to-left script") << u"\u05E1\u05D9\u05E0\u05D8"_s << false << false;
        QTest::newRow("pasted word") << u"sint"_s << true << true;
        QTest::newRow("pasted thousands of letters") << QString(5000, u'x') << true << false;
        QTest::newRow("pasted the word many times") << u"sint"_s.repeated(100000) << true << false;
        QTest::newRow("pasted emoji by the thousand") << u"\U0001F385"_s.repeated(20000) << true << false;
    }
    void unusualAnswers()
    {
        QFETCH(QString, text);
        QFETCH(bool, paste);
        QFETCH(bool, right);
        StartedProgram p;
        Form &w = wordgame::open(p);
        controls::TextBox *txtnaam = textBox(w, "txtnaam");
        QVERIFY(play(p, u"kies 1"_s));
        QCOMPARE(QApplication::focusWidget(), txtnaam);
        if (paste) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(QApplication::focusWidget(), &commit);
        }
        // The box holds what came in, up to its length limit.
        const QString held = txtnaam->text();
        QCOMPARE(held, text.left(wordgame::AnswerLength));

        QVERIFY(play(p, u"check"_s));
        QCOMPARE(picture(w, "imgbeloning")->isVisible(), right);
        QCOMPARE(picture(w, "imgstraf")->isVisible(), !right);
        QCOMPARE(txtnaam->text(), answer::trimBlanks(held));

        // The game goes on as usual.
        QVERIFY(play(p, u"kies 1 s"_s));
        QCOMPARE(txtnaam->text(), u"s"_s);
    }

    // Letter clicks rebuild the box from the letters clicked since the start button; keyboard
    // text lasts until the next letter click.
    void lettersAndKeyboard_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("box");
        QTest::newRow("typed x goes with the next letter") << "kies 1 s i type:x n"
                                                           << "sin";
        QTest::newRow("typed text without a letter after it stays") << "kies 1 s i type:nt"
                                                                    << "sint";
        QTest::newRow("the start button forgets the letters") << "kies 1 s i check kies 1 n"
                                                              << "n";
        QTest::newRow("a and z, the ends of the row") << "kies 14 a z"
                                                      << "az";
    }
    void lettersAndKeyboard()
    {
        QFETCH(QString, script);
        QFETCH(QString, box);
        StartedProgram p;
        Form &w = wordgame::open(p);
        QVERIFY(play(p, script));
        QCOMPARE(textBox(w, "txtnaam")->text(), box);
    }

    // The answer box takes 100 characters, far above any word, from the keyboard and from the
    // letter buttons alike; a key or letter after that changes nothing.
    void answerBoxStopsAtItsLimit_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("held");
        QTest::newRow("100 keys, then one more")
            << u"kies 1 type:%1y"_s.arg(QString(100, u'x')) << QString(wordgame::AnswerLength, u'x');
        QTest::newRow("100 letters, then one more")
            << u"kies 1%1 i"_s.arg(u" s"_s.repeated(100)) << QString(wordgame::AnswerLength, u's');
    }
    void answerBoxStopsAtItsLimit()
    {
        QFETCH(QString, script);
        QFETCH(QString, held);
        StartedProgram p;
        Form &w = wordgame::open(p);
        QVERIFY(play(p, script));
        QCOMPARE(textBox(w, "txtnaam")->text(), held);
        // Judged as usual: far too long for a word.
        QVERIFY(play(p, u"check"_s));
        QVERIFY(picture(w, "imgstraf")->isVisible());
    }

    // The first turn makes 25 copies of the first letter button; later turns make none and
    // show the same 26 again.
    void letterRowIsMadeOnce()
    {
        StartedProgram p;
        Form &w = wordgame::open(p);
        controls::PictureButton *first = button(w, "cmdCHR", 0);
        // Before the first turn there is only element 0, and it is hidden.
        QCOMPARE(letterButtonsOf(w).size(), 1);
        QVERIFY(!first->isVisibleTo(w.client()));

        QVERIFY(play(p, u"kies 1"_s));
        // Kept for the rest of the test, to show later that the same objects are in use and not
        // merely as many.
        const QList<PictureButton *> row = letterButtonsOf(w);
        QCOMPARE(row.size(), 26);
        // Looked up as a control array the row must have 26 elements too, so the copies are
        // registered there and not just placed in the window.
        QCOMPARE(support::elements(w, "cmdCHR").size(), 26);
        // Checks place, caption and looks of the full row; called once after it is made and again
        // after it has been hidden and shown.
        auto checkRow = [&] {
            for (int i = 0; i < 26; ++i) {
                PictureButton *b = button(w, "cmdCHR", i);
                QVERIFY(row.contains(b));
                QCOMPARE(b->property("index").toInt(), i);
                QCOMPARE(b->text(), QString(QChar(u'a' + i)));
                // Positions are in twips, 15 to the pixel here: a step of 465 is 31 pixels, and
                // the row's top at 7440 is pixel 496.
                QCOMPARE(units::pixelsToTwips(b->x()), 465.0 * i);
                QCOMPARE(units::pixelsToTwips(b->y()), 7440.0);
                QCOMPARE(b->size(), first->size());
                QCOMPARE(b->font(), first->font());
                QCOMPARE(b->backColor(), first->backColor());
                QVERIFY(b->isVisible());
            }
        };
        checkRow();

        QVERIFY(play(p, u"check"_s));
        for (PictureButton *b : row)
            QVERIFY(!b->isVisible());
        // The row stays hidden while a number is being chosen and returns only with a word.
        QVERIFY(play(p, u"kies"_s));
        for (PictureButton *b : row)
            QVERIFY(!b->isVisible());

        // The script can begin with a number because the start button has already been pressed
        // above.
        QVERIFY(play(p, u"15 check kies 8"_s));
        // Compares pointers and their order, so a button that was deleted and made again would
        // fail.
        QCOMPARE(letterButtonsOf(w), row);
        checkRow();
    }

    // A whole turn without the mouse: Space presses the focused button, Tab moves on.
    void aTurnWithTheKeyboardOnly()
    {
        StartedProgram p;
        Form &w = wordgame::open(p);
        controls::PictureButton *cmdstop = button(w, "cmdstop");
        QCOMPARE(QApplication::focusWidget(), button(w, "cmdkies"));
        QVERIFY(press(w, Qt::Key_Space));
        QCOMPARE(visibleControls(w), expected(u"cmdkies numbers"_s));

        // The first Tab leads from the start button to number 1. Six more lead to number 7, so
        // this also fixes the Tab order of the number buttons.
        QVERIFY(press(w, Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), button(w, "cmdsint"));
        for (int i = 0; i < 6; ++i)
            QVERIFY(press(w, Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), button(w, "cmdroe"));
        QVERIFY(press(w, Qt::Key_Space));
        QCOMPARE(label(w, "lblnaam")->text(), u"roe"_s);

        // Pressing a number by key moves the focus into the box just as a click does.
        QCOMPARE(QApplication::focusWidget(), textBox(w, "txtnaam"));
        QTest::keyClicks(QApplication::focusWidget(), u"roe"_s);
        QVERIFY(press(w, Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), button(w, "cmdcontrole"));
        QVERIFY(press(w, Qt::Key_Space));
        QVERIFY(picture(w, "imgbeloning")->isVisible());

        // The limit makes a stop button that can't be reached fail in the comparison below instead
        // of looping for ever.
        for (int i = 0; i < 40 && QApplication::focusWidget() != cmdstop; ++i)
            QVERIFY(press(w, Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), cmdstop);
        QVERIFY(press(w, Qt::Key_Space));
        QVERIFY(!w.isVisible());
        QVERIFY(p.form(Role::ChoiceScreen).isVisible());

        // Back on the choice screen the keyboard is on "woord" again, which had it; the word game
        // shown again gives it to its first control that can take it, the start button (the
        // stop button that had it is hidden).
        QTRY_COMPARE(p.mainWindow()->focusWidget(), button(p.form(Role::ChoiceScreen), "cmdplus"));
        // A window manager activates the main window when the game goes; offscreen nobody does.
        p.mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.mainWindow()));
        // This is the focus of the whole program, which exists only once a window is active. The
        // earlier comparison used the main window's own record of its focus, which doesn't depend
        // on that.
        QTRY_COMPARE(QApplication::focusWidget(), button(p.form(Role::ChoiceScreen), "cmdplus"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(w.isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), button(w, "cmdkies"));
    }

    // Some window managers offer a minimise button the window does not ask for; a minimised
    // game would leave the child with only the disabled main window.
    void aMinimisedGameComesStraightBack()
    {
        StartedProgram p;
        Form &w = wordgame::open(p);
        w.outer()->showMinimized();
        // Polls while events run, since the window may need a round of the event loop to restore
        // itself.
        QTRY_VERIFY(!w.outer()->isMinimized());
        QVERIFY(w.isVisible());
    }

    // Stop returns to the choice screen; the next "woord" shows the start state where the
    // window was, without loading it again.
    void leavingAndComingBack()
    {
        StartedProgram p;
        Form &w = wordgame::open(p);
        // The pointer is used again after the second showing. That works because the window stays
        // loaded while it is hidden.
        controls::TextBox *txtnaam = textBox(w, "txtnaam");
        QVERIFY(play(p, u"kies 9 s t a f check"_s));
        QVERIFY(picture(w, "imgbeloning")->isVisible());
        QVERIFY(play(p, u"stop"_s));
        QVERIFY(!w.isVisible());
        // Hidden but still loaded: the controls, and the position set below, carry over to the
        // next showing.
        QVERIFY(w.isLoaded());
        QVERIFY(p.form(Role::ChoiceScreen).isVisible());
        QVERIFY(p.form(Role::MainWindow).isEnabled());
        QCOMPARE(p.mdiArea()->currentSubWindow(),
                 qobject_cast<QMdiSubWindow *>(p.form(Role::ChoiceScreen).outer()));

        // Moves the hidden window away from the centre. At 15 twips to the pixel, 600 and 450
        // become the point (40, 30) checked below, so a window that centred itself again would be
        // noticed.
        w.setLeft(600);
        w.setTop(450);
        QVERIFY(play(p, u"woord"_s));
        QVERIFY(w.isVisible());
        QCOMPARE(w.outer()->pos(), QPoint(40, 30));
        QVERIFY(!p.form(Role::MainWindow).isEnabled());
        QVERIFY(!p.form(Role::ChoiceScreen).isVisible());
        QCOMPARE(visibleControls(w), expected(u"cmdkies"_s));

        // The same number as before: the box must read just "s", with nothing of the earlier
        // "staf" left, and must be enabled again.
        QVERIFY(play(p, u"kies 9 s"_s));
        QCOMPARE(txtnaam->text(), u"s"_s);
        QVERIFY(txtnaam->isEnabled());
    }

    // Buttons and the answer box above everything else; beneath them, first on top, the word
    // pictures 14 to 1, the word's outline, the presents, the word, the twigs, word picture 0,
    // the green frame and the wallpaper.
    void stackingPutsTheWallpaperBeneathEverything()
    {
        StartedProgram p;
        Form &w = wordgame::open(p);
        // A started turn completes the letter row, which the count at the end relies on.
        QVERIFY(play(p, u"kies 1"_s));
        QStringList lower, upper;
        for (QObject *o : w.client()->children()) { // back to front
            // The children also include objects that are not widgets or have no name; those have
            // no part in the order.
            auto *c = qobject_cast<QWidget *>(o);
            if (!c || c->objectName().isEmpty())
                continue;
            const bool above = qobject_cast<QAbstractButton *>(c) || qobject_cast<QLineEdit *>(c);
            (above ? upper : lower) << nameOf(c);
            // The loop goes from back to front, so a lower control that turns up after the first
            // button or box lies above it.
            QVERIFY2(above || upper.isEmpty(), qPrintable(nameOf(c) + " lies above a button"));
        }
        QStringList frontToBack;
        // Pictures 14 down to 1 come first. Picture 0 is added separately, as it lies beneath the
        // word and both verdict pictures.
        for (int i = int(wordgame::Words.size()) - 1; i >= 1; --i)
            frontToBack << u"imgbeeld(%1)"_s.arg(i);
        frontToBack << u"Shape2"_s << u"imgbeloning"_s << u"lblnaam"_s << u"imgstraf"_s << u"imgbeeld(0)"_s
                    << u"Shape1"_s << u"Image2"_s;
        // The controls were gathered back to front, while the expected list reads front to back.
        std::reverse(lower.begin(), lower.end());
        QCOMPARE(lower, frontToBack);
        // The start, stop and check buttons and the answer box make 4; with 15 number buttons and
        // 26 letters that is 45.
        QCOMPARE(upper.size(), 4 + qsizetype(wordgame::Words.size()) + 26);
    }
};

// Supplies main() with a QApplication and runs the private slots. The generated file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestWordgame)
#include "wordgame_window.moc"
