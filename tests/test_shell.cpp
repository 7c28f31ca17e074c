/*
 * Tests the program's first steps as a user takes them: the maximised main window, the welcome
 * screen, the choice screen behind it, and the closing at the end. A test that needs the program
 * starts its own StartedProgram as a local, drives it by clicks, keys and menu actions, and reads
 * the result back from the windows. Expected positions come from centredChild, which uses the same
 * unit functions as the program. The end of the program is only counted in ends, so a test can go
 * on checking after it.
 */
#include "frmmecenaat1.h"
#include "frmsplash.h"
#include "mdiform2.h"
#include "support.h"
#include "units.h"

#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using support::StartedProgram;

namespace {

// The corner of the outer window, border included, counted from its parent. centredChild adds the
// border for the same reason.
QPoint posOf(Form &f)
{
    return f.outer()->pos();
}

// Where a child screen of the given client size lands when centred on a screen of the given size.
QPoint centredChild(QSize screenPx, QSize clientTwips)
{
    // Both borders together, in twips, because the client size is in twips and it is the outer
    // size that gets centred.
    const float border = 2 * ChildScreen::BorderPixels * units::TwipsPerPixel;
    return {
        units::twipsToPixels(units::centredEdge(screenPx.width() * 15.f, clientTwips.width() + border)),
        units::twipsToPixels(units::centredEdge(screenPx.height() * 15.f, clientTwips.height() + border))};
}

// Sends the click whether or not the button is enabled, which the test of the disabled main window
// needs.
void click(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

} // namespace

// QtTest runs the private slots in the order they stand here, and initTestCase once before them.
class TestShell : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::setUpApplication(); }

    void startUpShowsTheWelcomeScreenInAMaximisedMainWindow()
    {
        StartedProgram p;
        MDIForm2 &main = p->mdiForm2();
        QVERIFY(main.isLoaded());
        QVERIFY(main.mainWindow()->isVisible());
        // The state is a set of flags, so the maximised bit is tested by itself.
        QVERIFY(main.mainWindow()->windowState() & Qt::WindowMaximized);
        QCOMPARE(main.mainWindow()->windowTitle(),
                 QStringLiteral(" Alle kinderen moeten alle kansen krijgen."));
        QVERIFY(!main.mainWindow()->windowIcon().isNull());
        QVERIFY(main.isEnabled());

        Frmmecenaat1 &welcome = p->frmmecenaat1();
        QVERIFY(welcome.isLoaded());
        QVERIFY(welcome.isVisible());
        QCOMPARE(p->activeForm(), &welcome);
        // 1280 by 1024 is the default screen of StartedProgram. The client size is in twips at 15
        // to the pixel: 11160 by 6720 is 744 by 448 pixels.
        QCOMPARE(posOf(welcome), centredChild({1280, 1024}, {11160, 6720}));
        QCOMPARE(main.mdiArea()->currentSubWindow(), welcome.subWindow());
        QVERIFY(welcome.cmdkombinnen->isVisible());
        QCOMPARE(welcome.cmdkombinnen->text(), QStringLiteral("Klik hier en start !"));
        QCOMPARE(p.ends, 0);
    }

    // The welcome button, the menu item and its shortcut all lead to the choice screen.
    void waysToTheChoiceScreen_data()
    {
        // The test below runs once for each row, with a newly started program each time.
        QTest::addColumn<QString>("way");
        QTest::newRow("welcome button") << "button";
        QTest::newRow("menu item") << "menu";
        QTest::newRow("Ctrl+S") << "shortcut";
    }
    void waysToTheChoiceScreen()
    {
        QFETCH(QString, way);
        StartedProgram p;
        MDIForm2 &main = p->mdiForm2();
        if (way == "button")
            click(p->frmmecenaat1().cmdkombinnen);
        else if (way == "menu")
            main.aftrek2->trigger();
        else {
            // A shortcut only fires in the active window, so the key must wait until the window
            // has become active.
            main.mainWindow()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(main.mainWindow()));
            QTest::keyClick(main.mainWindow(), Qt::Key_S, Qt::ControlModifier);
        }

        QVERIFY(!p->frmmecenaat1().isVisible());
        FrmSplash &choice = p->frmSplash();
        QVERIFY(choice.isLoaded());
        QVERIFY(choice.isVisible());
        QCOMPARE(posOf(choice), centredChild({1280, 1024}, {8085, 4695}));
        QCOMPARE(main.mdiArea()->currentSubWindow(), choice.subWindow());
        QCOMPARE(p->activeForm(), &choice);
        QVERIFY(main.isEnabled());
    }

    void basisAgainOnlyBringsTheChoiceScreenForward()
    {
        StartedProgram p;
        click(p->frmmecenaat1().cmdkombinnen);
        // Taken before the menu item is used, so that a choice screen placed anew elsewhere would
        // show.
        const QPoint placed = posOf(p->frmSplash());
        p->mdiForm2().aftrek2->trigger();
        QVERIFY(!p->frmmecenaat1().isVisible());
        QVERIFY(p->frmSplash().isVisible());
        QCOMPARE(posOf(p->frmSplash()), placed);
    }

    void windowListShowsOpenScreensAndActivatesThem()
    {
        StartedProgram p;
        MDIForm2 &main = p->mdiForm2();
        // Stands in for opening the menu: QMenu sends this signal just before it appears, and the
        // entries are read after it.
        emit main.aftrek->aboutToShow();
        QStringList entries;
        // Separators and the fixed item aftrek2 are left out, which leaves the open screens. A
        // star marks the checked one.
        for (QAction *a : main.aftrek->actions())
            if (!a->isSeparator() && a != main.aftrek2)
                entries << a->text() + (a->isChecked() ? "*" : "");
        QCOMPARE(entries, QStringList{"&1 frmmecenaat1*"});

        click(p->frmmecenaat1().cmdkombinnen);
        emit main.aftrek->aboutToShow();
        QAction *entry = nullptr;
        // A first match is kept and a second one clears it again, so two entries fail the check
        // below just as none does.
        for (QAction *a : main.aftrek->actions())
            if (!a->isSeparator() && a != main.aftrek2)
                entry = entry ? nullptr : a;
        QVERIFY2(entry, "exactly one entry: the hidden welcome screen is not listed");
        QCOMPARE(entry->text(), QStringLiteral("&1 frmSplash"));
        QVERIFY(entry->isChecked());
        entry->trigger();
        QCOMPARE(main.mdiArea()->currentSubWindow(), p->frmSplash().subWindow());
    }

    void reactivatingTheWelcomeScreenMovesNothing()
    {
        StartedProgram p;
        Frmmecenaat1 &welcome = p->frmmecenaat1();
        const QPoint placed = posOf(welcome);
        // Null reports that no form is active, so the welcome screen then becomes active a second
        // time.
        p->noteActivated(nullptr);
        p->noteActivated(&welcome);
        QCOMPARE(posOf(welcome), placed);
    }

    void narrowScreenGivesANegativeLeftEdge()
    {
        // The screen is smaller than the window both ways: 640 pixels are 9600 twips against a
        // client width of 11160, and 400 are 6000 against 6720. Centring then puts the corner left
        // of and above the origin.
        StartedProgram p(QSize(640, 400));
        const QPoint at = posOf(p->frmmecenaat1());
        QCOMPARE(at, centredChild({640, 400}, {11160, 6720}));
        QVERIFY(at.x() < 0);
        QVERIFY(at.y() < 0);
    }

    void disabledMainWindowIgnoresInputButKeepsItsLook()
    {
        StartedProgram p;
        MDIForm2 &main = p->mdiForm2();
        QMainWindow *w = main.mainWindow();
        // The size is set before the first picture, so both pictures have the same size and can be
        // compared pixel by pixel.
        w->resize(1000, 700);
        const QImage before = w->grab().toImage();

        main.setEnabled(false);
        QCOMPARE(w->grab().toImage(), before);

        // Shortcut, menu item and close box do nothing.
        w->activateWindow();
        // Without an active window the key would do nothing anyway, and the check after it would
        // prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(p->frmmecenaat1().isVisible());
        QVERIFY(!w->menuBar()->isEnabled());
        QVERIFY(!p->frmmecenaat1().cmdkombinnen->isEnabled());
        click(p->frmmecenaat1().cmdkombinnen);
        QVERIFY(p->frmmecenaat1().isVisible());
        // close() returns false when the window refuses the close event.
        QVERIFY(!w->close());
        QCOMPARE(p.ends, 0);

        // The same close now succeeds, which shows that the refusal came from the disabled state.
        // The count goes from 0 to 1.
        main.setEnabled(true);
        QVERIFY(w->close());
        QCOMPARE(p.ends, 1);
    }

    void closingTheMainWindowEndsTheProgram()
    {
        StartedProgram p;
        click(p->frmmecenaat1().cmdkombinnen);
        QVERIFY(p->mdiForm2().mainWindow()->close());
        QCOMPARE(p.ends, 1);
        QVERIFY(p->hasEnded());
    }

    void choiceScreenLayout()
    {
        StartedProgram p;
        click(p->frmmecenaat1().cmdkombinnen);
        FrmSplash &c = p->frmSplash();
        // The three buttons stand in one row at these window coordinates.
        for (auto [button, left] : {std::pair{c.cmdplus, 960}, {c.cmdmin, 2400}, {c.Command1, 3720}}) {
            // The buttons are children of Frame1, so their own pos() counts from the frame; mapTo
            // gives the place in the client area.
            const QPoint inClient = button->mapTo(c.client(), QPoint(0, 0));
            // In pixels the left edges are 64, 160 and 248, and the top is 120.
            QCOMPARE(inClient, QPoint(left / 15, 1800 / 15));
            QCOMPARE(button->size(), QSize(65, 65));
        }
        QCOMPARE(c.cmdplus->text(), QStringLiteral("woord"));
        QCOMPARE(c.cmdmin->text(), QStringLiteral("memo"));
        QVERIFY(c.Command1->text().isEmpty());
        // The red label fits its text and keeps its corner.
        QCOMPARE(c.lblProductName->pos(), QPoint(24, 32));
        // The upper bound is 273 pixels, the lower one the width of the text in the label's own
        // font.
        QVERIFY(c.lblProductName->width() < 4095 / 15);
        QVERIFY(c.lblProductName->width() >= c.lblProductName->fontMetrics().horizontalAdvance("kies hier"));
        // Back to front: the board, the label over it, then the buttons, the first-listed on top.
        const QList<QObject *> order = c.Frame1->children();
        // children() lists sibling widgets from the bottom of the stack to the top, so a smaller
        // index lies further back.
        QVERIFY(order.indexOf(c.imgLogo) < order.indexOf(c.lblProductName));
        QVERIFY(order.indexOf(c.lblProductName) < order.indexOf(c.cmdplus));
        QVERIFY(order.indexOf(c.cmdplus) < order.indexOf(c.cmdmin));
        QVERIFY(order.indexOf(c.cmdmin) < order.indexOf(c.Command1));
    }

    void fontsMapOntoTheBundledStandIns()
    {
        QFont arial = fontFor({"Arial", 32.25, true});
        // Points become pixels at 96 dpi: 32.25 * 96 / 72 is 43.
        QCOMPARE(arial.pixelSize(), 43);
        // QFontInfo names the font really used, while QFont would only repeat the family asked
        // for.
        QCOMPARE(QFontInfo(arial).family(), QStringLiteral("Liberation Sans"));
        // Close to Arial's widths: "kies hier" is about 175 px there.
        const int w = QFontMetrics(arial).horizontalAdvance(QStringLiteral("kies hier"));
        // The measured width is passed as the message, so a failure shows how far off it was.
        QVERIFY2(w >= 170 && w <= 178, qPrintable(QString::number(w)));
        QCOMPARE(QFontInfo(fontFor({"MS Sans Serif", 8.25})).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(fontFor({"Century Gothic", 14.25, true})).family(),
                 QStringLiteral("TeX Gyre Adventor"));
    }
};

// Makes the main() that creates the QApplication and runs the slots. The moc file is included
// after it because a class with Q_OBJECT stands in this .cpp.
QTEST_MAIN(TestShell)
#include "test_shell.moc"
