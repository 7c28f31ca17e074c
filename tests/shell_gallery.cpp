// SPDX-License-Identifier: GPL-3.0-or-later
// Writes PNGs of the screens in their main states and a contact sheet of every picture, so
// that anyone can look at the program without running it by hand.
#include "catalogue.h"
#include "controls.h"
#include "gallery.h"
#include "support.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

using support::StartedProgram;

namespace {

// Pictures come about in two ways here: the screen and menu tests start the program and grab its
// widgets, while the contact sheet starts nothing and paints straight from the catalogue. The
// program's tests share this helper, which takes the main window out of its maximised state and
// gives it a fixed size, so that pictures are equally large. Pending events are handled before the
// grab so that the new layout is in it.
QImage grabMain(StartedProgram &p)
{
    QMainWindow *w = p.mainWindow();
    w->showNormal();
    w->setGeometry(0, 0, 1024, 740);
    QCoreApplication::processEvents();
    return w->grab().toImage();
}

} // namespace

class TestGallery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::setUpApplication(); }

    void welcomeAndChoice()
    {
        StartedProgram p(QSize(1024, 768));
        gallery::save(grabMain(p), QStringLiteral("main-welcome.png"));

        QVERIFY(support::click(support::button(p.form(Role::WelcomeScreen), "cmdkombinnen")));
        QVERIFY(p.form(Role::ChoiceScreen).isVisible());
        gallery::save(p.form(Role::ChoiceScreen).outer()->grab().toImage(), QStringLiteral("choice.png"));
        gallery::save(grabMain(p), QStringLiteral("main-choice.png"));
    }

    void menuOpen()
    {
        StartedProgram p(QSize(1024, 768));
        QMainWindow *w = p.mainWindow();
        // Grabbed before the menu opens: a popup is a window of its own and would be missing from
        // the main window's grab, so it is painted on afterwards under its title.
        QImage shot = grabMain(p);
        auto *menu = w->findChild<QMenu *>(QStringLiteral("aftrek"));
        QVERIFY(menu);
        const QRect title = w->menuBar()->actionGeometry(menu->menuAction());
        menu->popup(w->menuBar()->mapTo(w, title.bottomLeft()));
        QCoreApplication::processEvents();
        QVERIFY(menu->isVisible());
        QPainter painter(&shot);
        painter.drawImage(w->menuBar()->mapTo(w, title.bottomLeft()), menu->grab().toImage());
        painter.end();
        menu->hide();
        gallery::save(shot, QStringLiteral("menu-open.png"));
    }

    // Every picture at natural size on a checkerboard with its name, then the card faces and
    // the card back as the memory game shows them: 81 x 81 on dark green.
    void contactSheet()
    {
        const int width = 1400, cell = 8;
        // The height needed is known only after the rows are laid out, so the sheet starts tall
        // and is cropped at the end. Anything painted below 1500 would be lost.
        QImage sheet(width, 1500, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        QFont font;
        font.setPixelSize(12);
        p.setFont(font);
        int x = 10, y = 10, rowHeight = 0;
        for (const auto &e : catalogue::entries()) {
            const auto pic = catalogue::Picture::lookup(QString::fromLatin1(e.name));
            const QSize s = pic.size();
            // At least 130 wide, to leave the name room under a small picture.
            const int w = std::max(s.width(), 130);
            // Wraps before the right margin at 1390. Pictures 130 wide advance by 150, so the
            // ninth, at 1210, ends at 1340 and still fits; a tenth would end at 1490 and starts a
            // new row.
            if (x + w > width - 10) {
                x = 10;
                y += rowHeight + 30;
                rowHeight = 0;
            }
            // Column plus row decides a tile's colour: (8, 0) gives 1, grey, and (8, 8) gives 2,
            // white. Tiles are trimmed to the picture, so at width 20 the third is 4 wide.
            for (int cy = 0; cy < s.height(); cy += cell)
                for (int cx = 0; cx < s.width(); cx += cell)
                    p.fillRect(QRect(x + cx, y + cy, cell, cell).intersected(QRect(QPoint(x, y), s)),
                               ((cx + cy) / cell) % 2 ? QColor(0xCC, 0xCC, 0xCC) : QColor(0xFF, 0xFF, 0xFF));
            pic.draw(p, QPoint(x, y));
            p.setPen(Qt::black);
            p.drawText(QRect(x, y + s.height() + 2, w, 16), Qt::AlignLeft, QString::fromLatin1(e.name));
            x += w + 20;
            rowHeight = std::max(rowHeight, s.height());
        }
        // The loop adds a row's height only when it wraps, so the last row is added here.
        y += rowHeight + 40;
        const QStringList cards{"kaart_rug",  "beeld_dak",   "beeld_paard", "beeld_piet", "beeld_mijter",
                                "beeld_sint", "beeld_klomp", "beeld_staf",  "beeld_zak"};
        p.fillRect(QRect(0, y - 10, width, 110), QColor(0, 128, 0));
        x = 10;
        for (const QString &name : cards) {
            catalogue::Picture::lookup(name).drawStretched(p, QRect(x, y, 81, 81));
            x += 88;
        }
        p.end();
        // The green band ends at y + 100, which is where the sheet is cut.
        gallery::save(sheet.copy(0, 0, width, y + 100), QStringLiteral("catalogue.png"));
    }
};

QTEST_MAIN(TestGallery)
#include "shell_gallery.moc"
