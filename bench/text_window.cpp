// SPDX-License-Identifier: GPL-3.0-or-later
// A second yardstick for start-up: the bare main window showing one word in the default font, so
// that it starts the text machinery (the font configuration, the system's font list, one font
// engine, shaping and glyphs) that any window with text needs and the bare window never touches.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Welkom")));
    window.showMaximized();
    return app.exec();
}
