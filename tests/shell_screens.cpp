// SPDX-License-Identifier: GPL-3.0-or-later
#include "builder.h"
#include "controls.h"
#include "scale.h"
#include "support.h"
#include "units.h"
#include "windowdef.h"
#include "windows.h"

#include <QAccessible>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRawFont>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

using support::button;
using support::StartedProgram;

namespace {

QPoint posOf(Form &f)
{
    return f.outer()->pos();
}

// A child screen's outer size in pixels, around a client area of its definition's size in twips.
QSize childScreenPixels(QSize clientTwips)
{
    return clientTwips / units::TwipsPerPixel + support::ChildScreenBorders;
}

using support::click;

// The choice screen's buttons (the registered games' and the stop sign) by their tab index.
QStringList choiceButtonsInTabOrder()
{
    std::vector<const def::Control *> buttons;
    for (const def::Control &c : support::part(Role::ChoiceScreen)->definition->controls) {
        if (c.kind == def::Kind::PictureButton && c.tab >= 0)
            buttons.push_back(&c);
    }
    std::ranges::sort(buttons, {}, &def::Control::tab);
    QStringList names;
    for (const def::Control *c : buttons)
        names << QString::fromLatin1(c->name);
    return names;
}

QMdiSubWindow *subWindowOf(const Form &f)
{
    return qobject_cast<QMdiSubWindow *>(f.outer());
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::setUpApplication(); }

    // Start-up reads its pictures and the style's icons without Qt's image plugins: loading them
    // all, which reading an image of unnamed format does, cost every start a few milliseconds.
    // (First of the tests, before any of them reads an image.)
    void startUpLoadsNoImagePlugin()
    {
        StartedProgram p;
        QVERIFY(QTest::qWaitForWindowExposed(p.mainWindow()));
        QCoreApplication::processEvents();
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(mapped.contains("libQt6Widgets"));
        QVERIFY2(!mapped.contains("/imageformats/"), "an image plugin was loaded");
    }

    // The icons that the style reads itself are Fusion's, at every size and in every mode.
    void standardIconsAreFusions_data()
    {
        QTest::addColumn<int>("icon");
        QTest::newRow("menu bar extension") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("title bar maximise") << int(QStyle::SP_TitleBarMaxButton);
        QTest::newRow("title bar menu") << int(QStyle::SP_TitleBarMenuButton);
        QTest::newRow("title bar close (Fusion's own)") << int(QStyle::SP_TitleBarCloseButton);
    }
    void standardIconsAreFusions()
    {
        QFETCH(int, icon);
        const auto which = QStyle::StandardPixmap(icon);
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QIcon ours = QApplication::style()->standardIcon(which);
        const QIcon theirs = fusion->standardIcon(which);
        QVERIFY(!theirs.availableSizes().isEmpty());
        QCOMPARE(ours.availableSizes(), theirs.availableSizes());
        for (const QSize size : theirs.availableSizes()) {
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                QCOMPARE(ours.pixmap(size, mode).toImage(), theirs.pixmap(size, mode).toImage());
        }
    }

    // Each part is played by the window its registration names: the window carries that name,
    // its definition's (the window list shows it), and the owner finds it by the name too.
    void eachPartIsTheWindowOfItsDefinition()
    {
        StartedProgram p;
        for (const auto &[role, cls] : app::windows()) {
            Form &w = p.form(role);
            QCOMPARE(w.objectName(), QString::fromLatin1(cls->name));
            QCOMPARE(&p->form(QString::fromLatin1(cls->name)), &w);
        }
        for (support::Window game : support::games()) {
            Form &w = p.form(game);
            QCOMPARE(w.objectName(), QString::fromLatin1(game->name));
            QCOMPARE(&p->form(QString::fromLatin1(game->name)), &w);
        }
        QCOMPARE(p.mainWindow()->objectName(), p.form(Role::MainWindow).objectName());
    }

    void startUpShowsTheWelcomeScreenInAMaximisedMainWindow()
    {
        StartedProgram p;
        Form &main = p.form(Role::MainWindow);
        QVERIFY(main.isLoaded());
        QVERIFY(p.mainWindow()->isVisible());
        QVERIFY(p.mainWindow()->windowState() & Qt::WindowMaximized);
        QCOMPARE(p.mainWindow()->windowTitle(), QStringLiteral(" Alle kinderen moeten alle kansen krijgen."));
        QVERIFY(!p.mainWindow()->windowIcon().isNull());
        QVERIFY(main.isEnabled());

        Form &welcome = p.form(Role::WelcomeScreen);
        QVERIFY(welcome.isLoaded());
        QVERIFY(welcome.isVisible());
        QCOMPARE(p->activeForm(), &welcome);
        QCOMPARE(posOf(welcome), support::centredCorner({1280, 1024}, childScreenPixels({11160, 6720})));
        QCOMPARE(p.mdiArea()->currentSubWindow(), subWindowOf(welcome));
        QVERIFY(button(welcome, "cmdkombinnen")->isVisible());
        QCOMPARE(button(welcome, "cmdkombinnen")->text(), QStringLiteral("Klik hier en start !"));
        QCOMPARE(p.ends, 0);
    }

    // The welcome button, the menu item and its shortcut all lead to the choice screen. The menu
    // is opened as a child opens it, by a click on its title "OPENEN ", and "&Basis" is taken by
    // its key.
    void waysToTheChoiceScreen_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("welcome button") << "button";
        QTest::newRow("menu OPENEN, key b") << "menu";
        QTest::newRow("Ctrl+S") << "shortcut";
    }
    void waysToTheChoiceScreen()
    {
        QFETCH(QString, way);
        StartedProgram p;
        Form &main = p.form(Role::MainWindow);
        if (way == "button")
            click(button(p.form(Role::WelcomeScreen), "cmdkombinnen"));
        else if (way == "menu") {
            p.mainWindow()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(p.mainWindow()));
            QMenuBar *bar = p.mainWindow()->menuBar();
            const QList<QAction *> titles = bar->actions();
            const auto open = std::ranges::find(titles, QStringLiteral("OPENEN "), &QAction::text);
            QVERIFY(open != titles.end() && (*open)->menu());
            QMenu *menu = (*open)->menu();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(*open).center());
            QTRY_VERIFY(menu->isVisible());
            const QList<QAction *> items = menu->actions();
            QVERIFY(std::ranges::find(items, QStringLiteral("&Basis"), &QAction::text) != items.end());
            QTest::keyClick(menu, Qt::Key_B);
            QTRY_VERIFY(!menu->isVisible());
        } else {
            p.mainWindow()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(p.mainWindow()));
            QTest::keyClick(p.mainWindow(), Qt::Key_S, Qt::ControlModifier);
        }

        QVERIFY(!p.form(Role::WelcomeScreen).isVisible());
        Form &choice = p.form(Role::ChoiceScreen);
        QVERIFY(choice.isLoaded());
        QVERIFY(choice.isVisible());
        QCOMPARE(posOf(choice), support::centredCorner({1280, 1024}, childScreenPixels({8085, 4695})));
        QCOMPARE(p.mdiArea()->currentSubWindow(), subWindowOf(choice));
        QCOMPARE(p->activeForm(), &choice);
        QVERIFY(main.isEnabled());
    }

    void basisAgainOnlyBringsTheChoiceScreenForward()
    {
        StartedProgram p;
        click(button(p.form(Role::WelcomeScreen), "cmdkombinnen"));
        const QPoint placed = posOf(p.form(Role::ChoiceScreen));
        p.action("aftrek2")->trigger();
        QVERIFY(!p.form(Role::WelcomeScreen).isVisible());
        QVERIFY(p.form(Role::ChoiceScreen).isVisible());
        QCOMPARE(posOf(p.form(Role::ChoiceScreen)), placed);
    }

    void windowListShowsOpenScreensAndActivatesThem()
    {
        StartedProgram p;
        auto *aftrek = p.mainWindow()->findChild<QMenu *>(QStringLiteral("aftrek"));
        QVERIFY(aftrek);
        QAction *aftrek2 = p.action("aftrek2");
        emit aftrek->aboutToShow();
        QStringList entries;
        for (QAction *a : aftrek->actions())
            if (!a->isSeparator() && a != aftrek2)
                entries << a->text() + (a->isChecked() ? "*" : "");
        QCOMPARE(entries, QStringList{"&1 frmmecenaat1*"});

        click(button(p.form(Role::WelcomeScreen), "cmdkombinnen"));
        emit aftrek->aboutToShow();
        QAction *entry = nullptr;
        for (QAction *a : aftrek->actions())
            if (!a->isSeparator() && a != aftrek2)
                entry = entry ? nullptr : a;
        QVERIFY2(entry, "exactly one entry: the hidden welcome screen is not listed");
        QCOMPARE(entry->text(), QStringLiteral("&1 frmSplash"));
        QVERIFY(entry->isChecked());
        entry->trigger();
        QCOMPARE(p.mdiArea()->currentSubWindow(), subWindowOf(p.form(Role::ChoiceScreen)));
    }

    void reactivatingTheWelcomeScreenMovesNothing()
    {
        StartedProgram p;
        Form &welcome = p.form(Role::WelcomeScreen);
        const QPoint placed = posOf(welcome);
        p->noteActivated(nullptr);
        p->noteActivated(&welcome);
        QCOMPARE(posOf(welcome), placed);
    }

    // Centred on a screen narrower and lower than it, the welcome screen would start beyond the
    // client area's top left; once the main window stands on the screen it is shown smaller,
    // within the client area.
    void narrowScreenShowsTheWelcomeScreenSmallerWithinTheClientArea()
    {
        StartedProgram p(QSize(640, 400));
        Form &welcome = p.form(Role::WelcomeScreen);
        QCOMPARE(posOf(welcome), support::centredCorner({640, 400}, childScreenPixels({11160, 6720})));
        QVERIFY(QTest::qWaitForWindowExposed(p.mainWindow()));
        QTRY_VERIFY(welcome.scale() < 1.0);
        QVERIFY(p.mdiArea()->viewport()->rect().contains(welcome.outer()->geometry()));
    }

    void disabledMainWindowIgnoresInputButKeepsItsLook()
    {
        // Maximised on a small screen, as the program keeps it.
        StartedProgram p(QSize(1000, 700));
        Form &main = p.form(Role::MainWindow);
        QMainWindow *w = p.mainWindow();
        Form &welcome = p.form(Role::WelcomeScreen);
        const QImage before = w->grab().toImage();

        main.setEnabled(false);
        QCOMPARE(w->grab().toImage(), before);

        // Shortcut, menu item and close box do nothing.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(welcome.isVisible());
        QVERIFY(!w->menuBar()->isEnabled());
        QVERIFY(!button(welcome, "cmdkombinnen")->isEnabled());
        click(button(welcome, "cmdkombinnen"));
        QVERIFY(welcome.isVisible());
        QVERIFY(!w->close());
        QCOMPARE(p.ends, 0);

        main.setEnabled(true);
        QVERIFY(w->close());
        QCOMPARE(p.ends, 1);
    }

    void closingTheMainWindowEndsTheProgram()
    {
        StartedProgram p;
        click(button(p.form(Role::WelcomeScreen), "cmdkombinnen"));
        QVERIFY(p.mainWindow()->close());
        QCOMPARE(p.ends, 1);
        QVERIFY(p->hasEnded());
    }

    void choiceScreenLayout()
    {
        StartedProgram p;
        click(button(p.form(Role::WelcomeScreen), "cmdkombinnen"));
        Form &c = p.form(Role::ChoiceScreen);
        QAbstractButton *wordButton = button(c, "cmdplus"), *memoButton = button(c, "cmdmin"),
                        *stopSign = button(c, "Command1");
        QLabel *title = support::label(c, "lblProductName");
        // The three buttons stand in one row at these window coordinates.
        for (auto [b, left] : {std::pair{wordButton, 960}, {memoButton, 2400}, {stopSign, 3720}}) {
            const QPoint inClient = b->mapTo(c.client(), QPoint(0, 0));
            QCOMPARE(inClient, QPoint(left / 15, 1800 / 15));
            QCOMPARE(b->size(), QSize(65, 65));
        }
        QCOMPARE(wordButton->text(), QStringLiteral("woord"));
        QCOMPARE(memoButton->text(), QStringLiteral("memo"));
        QVERIFY(stopSign->text().isEmpty());
        // The red label fits its text and keeps its corner.
        QCOMPARE(title->pos(), QPoint(24, 32));
        QVERIFY(title->width() < 4095 / 15);
        QVERIFY(title->width() >= title->fontMetrics().horizontalAdvance("kies hier"));
        // Back to front: the board, the label over it, then the buttons, the first-listed on top.
        const QList<QObject *> order = support::control(c, "Frame1")->children();
        QVERIFY(order.indexOf(support::picture(c, "imgLogo")) < order.indexOf(title));
        QVERIFY(order.indexOf(title) < order.indexOf(wordButton));
        QVERIFY(order.indexOf(wordButton) < order.indexOf(memoButton));
        QVERIFY(order.indexOf(memoButton) < order.indexOf(stopSign));
    }

    // A screen that shows gives the keyboard to its first control in tab order; shown again, to
    // the control that had it. The choice screen's first is "woord", never the stop sign.
    void choiceScreenFocus()
    {
        StartedProgram p;
        p.mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.mainWindow()));
        Form &welcome = p.form(Role::WelcomeScreen);
        QTRY_COMPARE(QApplication::focusWidget(), button(welcome, "cmdkombinnen"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        Form &choice = p.form(Role::ChoiceScreen);
        QVERIFY(choice.isVisible());
        const QStringList order = choiceButtonsInTabOrder();
        QVERIFY(order.size() >= 3);
        QTRY_COMPARE(QApplication::focusWidget(), button(choice, qPrintable(order[0])));
        QCoreApplication::processEvents(); // the screen's own choice, once the handler is done
        QCOMPARE(QApplication::focusWidget(), button(choice, qPrintable(order[0])));

        // Tab goes round the buttons and stays where it lands: the frame never takes the focus,
        // nor hands it on by itself.
        const QStringList round = order.mid(1) + order.mid(0, 2);
        for (const QString &next : round) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::qWait(100);
            QCOMPARE(QApplication::focusWidget(), button(choice, qPrintable(next)));
        }
        choice.hide();
        choice.show();
        QTRY_COMPARE(QApplication::focusWidget(), button(choice, qPrintable(order[1])));
    }

    // The choice screen shows a button for each registered game, as its registration places
    // it; the keyboard reaches it, and a press on it opens that game.
    void eachRegisteredGameHasItsButton_data()
    {
        QTest::addColumn<int>("game");
        for (int i = 0; i < int(app::games().size()); ++i)
            QTest::newRow(app::games()[std::size_t(i)].caption) << i;
    }
    void eachRegisteredGameHasItsButton()
    {
        QFETCH(int, game);
        const shell::Game &g = app::games()[std::size_t(game)];
        StartedProgram p;
        p.mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.mainWindow()));
        QVERIFY(click(button(p.form(Role::WelcomeScreen), "cmdkombinnen")));
        Form &choice = p.form(Role::ChoiceScreen);
        QVERIFY(choice.isVisible());
        controls::PictureButton *b = button(choice, g.button);
        QVERIFY(b->isVisible() && b->isEnabled());
        QCOMPARE(b->text(), QString::fromLatin1(g.caption));
        QCOMPARE(b->picture().name(), QString::fromLatin1(g.picture));
        QCOMPARE(controls::twipsGeometry(b), QRect(g.place.left, g.place.top, g.place.width, g.place.height));
        QCOMPARE(b->property("tabIndex").toInt(), g.tab);

        // The keyboard comes to it, going round the screen's buttons once.
        QTRY_VERIFY(QApplication::focusWidget());
        bool reached = false;
        for (qsizetype i = 0; i <= choiceButtonsInTabOrder().size() && !reached; ++i) {
            reached = QApplication::focusWidget() == b;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY2(reached, g.button);

        QVERIFY(click(b));
        Form &opened = p.form(g.window);
        QVERIFY(opened.isVisible());
        QVERIFY(!choice.isVisible());
        QVERIFY(!p.form(Role::MainWindow).isEnabled());
        for (support::Window other : support::games()) {
            if (other != g.window) {
                const Form *f = p->existingForm(*other);
                QVERIFY(!f || !f->isVisible());
            }
        }
    }

    // Screen readers name each screen, though none shows a caption, and the closing screen's bar.
    void screensHaveNames_data()
    {
        QTest::addColumn<Role>("screen");
        QTest::addColumn<QString>("name");
        QTest::newRow("welcome") << Role::WelcomeScreen << "Welkom";
        QTest::newRow("choice") << Role::ChoiceScreen << "Kies hier";
        QTest::newRow("closing") << Role::ClosingScreen << "Tot ziens";
    }
    void screensHaveNames()
    {
        QFETCH(Role, screen);
        QFETCH(QString, name);
        StartedProgram p;
        Form &form = p.form(screen);
        QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(form.outer());
        QCOMPARE(frame->text(QAccessible::Name), name);
        QCOMPARE(frame->role(), QAccessible::Window);
        if (screen == Role::ClosingScreen) {
            QAccessibleInterface *bar =
                QAccessible::queryAccessibleInterface(support::control(form, "ProgressBar1"));
            QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Het programma stopt"));
            QCOMPARE(bar->role(), QAccessible::ProgressBar);
        }
    }

    void fontsMapOntoTheBundledStandIns()
    {
        QFont arial = fontFor({"Arial", 32.25, true});
        QCOMPARE(arial.pixelSize(), 43);
        QCOMPARE(QFontInfo(arial).family(), QStringLiteral("Sint Sans"));
        // Close to Arial's widths: "kies hier" is about 175 px there.
        const int w = QFontMetrics(arial).horizontalAdvance(QStringLiteral("kies hier"));
        QVERIFY2(w >= 170 && w <= 178, qPrintable(QString::number(w)));
        QCOMPARE(QFontInfo(fontFor({"MS Sans Serif", 8.25})).family(), QStringLiteral("Sint Sans"));
        QCOMPARE(QFontInfo(fontFor({"Century Gothic", 14.25, true})).family(),
                 QStringLiteral("TeX Gyre Adventor"));
    }

    // The text font is cut down to Western European characters: every text of the windows and
    // the menu is in it, regular and bold, so none is drawn with another font.
    void everyTextIsInTheTextFont()
    {
        StartedProgram p;
        QStringList texts;
        for (const WindowClass *cls : app::windowClasses()) {
            if (!cls->definition)
                continue;
            texts << QString::fromUtf8(cls->definition->caption);
            for (const def::Control &c : cls->definition->controls) {
                texts << QString::fromUtf8(c.caption ? c.caption : "");
                for (const def::Panel &panel : c.panels)
                    texts << QString::fromUtf8(panel.text);
            }
        }
        for (QAction *menu : p.mainWindow()->menuBar()->actions()) {
            texts << menu->text();
            if (menu->menu())
                for (QAction *item : menu->menu()->actions())
                    texts << item->text();
        }
        QVERIFY(texts.join(QString()).size() > 200);
        for (bool bold : {false, true}) {
            // The font itself, without the fonts that the font database falls back on.
            const QRawFont font = QRawFont::fromFont(fontFor({"Arial", 12, bold}));
            QCOMPARE(font.familyName(), QStringLiteral("Sint Sans"));
            for (const QString &text : texts)
                for (const QChar ch : text)
                    QVERIFY2(font.supportsCharacter(ch),
                             qPrintable(QStringLiteral("%1 in \"%2\"").arg(ch).arg(text)));
            QVERIFY(!font.supportsCharacter(QChar(0x0416))); // a Cyrillic letter: the font was cut down
        }
    }
};

QTEST_MAIN(TestShell)
#include "shell_screens.moc"
