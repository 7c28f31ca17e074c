// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the screen's lag behind a window: a bare window whose one button says "Stop"
// and "Uit" in turn, click by click.
// Usage: clickwindow [--dialog] [--repaint] [--pair [--announce]]
//   --dialog   the button in a window of its own, as a game's: a parentless dialog with a title
//              and no title-bar buttons, owned by a main window shown first
//   --repaint  the button is drawn at once on the click (repaint()), not on the next turn
//   --pair     a second button beside it, "Nieuw spel", as the memory game has: enabled while
//              the first says "Uit", and a click on it disables it and makes the first say "Stop"
//   --announce with --pair: that click also tells screen readers "nieuw spel" as the game does,
//              by an empty child widget hidden, named and shown again
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QWindow>

#include <cstring>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bool dialog = false, repaint = false, pair = false, announce = false;
    for (int i = 1; i < argc; ++i) {
        dialog = dialog || std::strcmp(argv[i], "--dialog") == 0;
        repaint = repaint || std::strcmp(argv[i], "--repaint") == 0;
        pair = pair || std::strcmp(argv[i], "--pair") == 0;
        announce = announce || std::strcmp(argv[i], "--announce") == 0;
    }
    QMainWindow main;
    main.setWindowTitle(QStringLiteral("clickwindow main"));
    main.setCentralWidget(new QWidget);
    std::unique_ptr<QWidget> own;
    QWidget *window = &main;
    if (dialog) {
        main.resize(800, 600);
        main.show();
        own = std::make_unique<QWidget>(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        own->winId();
        own->windowHandle()->setTransientParent(main.windowHandle());
        window = own.get();
    }
    window->setWindowTitle(QStringLiteral("clickwindow"));
    window->setFixedSize(364, 457);
    auto *button = new QPushButton(QStringLiteral("Stop"), dialog ? window : main.centralWidget());
    button->setGeometry(184, 408, 105, 33);
    QObject::connect(button, &QPushButton::clicked, button, [button, repaint] {
        button->setText(button->text() == QLatin1String("Stop") ? QStringLiteral("Uit")
                                                                : QStringLiteral("Stop"));
        if (repaint)
            button->repaint();
    });
    if (pair) {
        auto *other = new QPushButton(QStringLiteral("Nieuw spel"), button->parentWidget());
        other->setGeometry(72, 408, 105, 33);
        other->setEnabled(false);
        QObject::connect(button, &QPushButton::clicked, other,
                         [button, other] { other->setEnabled(button->text() == QLatin1String("Uit")); });
        // A screen reader's note as the game makes one: an empty child shown anew with its text.
        auto *note = new QWidget(button->parentWidget());
        note->setGeometry(0, 0, 0, 0);
        QObject::connect(other, &QPushButton::clicked, button, [button, other, note, announce] {
            other->setEnabled(false);
            button->setText(QStringLiteral("Stop"));
            if (announce) {
                note->hide();
                note->setAccessibleName(QStringLiteral("nieuw spel"));
                note->show();
            }
        });
    }
    window->show();
    return app.exec();
}
