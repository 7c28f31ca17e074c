// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up: a bare main window, shown maximised, nothing else.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    window.showMaximized();
    return app.exec();
}
