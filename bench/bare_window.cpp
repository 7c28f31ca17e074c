// The yardstick for start-up: a bare main window, shown maximised, nothing else.
#include "firstpaint.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bench::FirstPaint::installIfAsked(app);
    QMainWindow window;
    auto *central = new QWidget;
    central->setObjectName(QStringLiteral("central"));
    window.setCentralWidget(central);
    window.showMaximized();
    return app.exec();
}
