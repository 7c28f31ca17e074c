// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: the program's options, Qt's left to Qt, anything else refused.
#include "options.h"

#include <QStringList>
#include <QtTest>

#include <vector>

using Action = app::Options::Action;
using Size = app::Options::Size;
// Feeds argument lists to app::readOptions and compares the action, the silent flag, the refused
// argument and the size with what the row expects. The rows of commandLine_data give the arguments
// without the program name, which commandLine puts in front before it builds a C-style argv. A
// last test searches the help text for the options. The metatype declarations let Action and Size
// be used as column types.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Size)

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("silent");
        // Empty when nothing is refused. Rows may give a plain literal: Qt Test stores a const
        // char * as a QString.
        QTest::addColumn<QString>("refused");
        QTest::addColumn<Size>("size");

        QTest::newRow("nothing") << QStringList{} << Action::Run << false << QString() << Size::ByScreen;
        QTest::newRow("--stil") << QStringList{"--stil"} << Action::Run << true << QString()
                                << Size::ByScreen;
        QTest::newRow("--help") << QStringList{"--help"} << Action::Help << false << QString()
                                << Size::ByScreen;
        // What was read before the help option still counts, so silent is true.
        QTest::newRow("-h after --stil")
            << QStringList{"--stil", "-h"} << Action::Help << true << QString() << Size::ByScreen;
        QTest::newRow("--version") << QStringList{"--version"} << Action::Version << false << QString()
                                   << Size::ByScreen;
        // Qt's, with one dash or two, their values in the next argument or after "=".
        QTest::newRow("Qt's with values")
            << QStringList{"-platform", "xcb", "--display", ":1", "-style=fusion", "--stil"} << Action::Run
            << true << QString() << Size::ByScreen;
        // -qwindowtitle takes the next argument as its value whatever it looks like, so --bogus is
        // not refused here.
        QTest::newRow("a value that looks like an option")
            << QStringList{"-qwindowtitle", "--bogus"} << Action::Run << false << QString() << Size::ByScreen;
        QTest::newRow("Qt's without values") << QStringList{"-reverse", "-sync", "-nograb"} << Action::Run
                                             << false << QString() << Size::ByScreen;
        // Anything else: refused, and named.
        QTest::newRow("unknown") << QStringList{"--bogus"} << Action::Refuse << false << "--bogus"
                                 << Size::ByScreen;
        // The refused text is the whole argument with its value, and silent stays false, as
        // --stil=1 does not count as --stil.
        QTest::newRow("ours with a value")
            << QStringList{"--stil=1"} << Action::Refuse << false << "--stil=1" << Size::ByScreen;
        QTest::newRow("after ours") << QStringList{"--stil", "-x"} << Action::Refuse << true << "-x"
                                    << Size::ByScreen;
        QTest::newRow("not an option")
            << QStringList{"woord"} << Action::Refuse << false << "woord" << Size::ByScreen;
        QTest::newRow("a lone dash") << QStringList{"-"} << Action::Refuse << false << "-" << Size::ByScreen;
        // Qt's names must match in full, and the first misfit is the one named: -plat, not the xcb
        // after it.
        QTest::newRow("a prefix of Qt's")
            << QStringList{"-plat", "xcb"} << Action::Refuse << false << "-plat" << Size::ByScreen;
        // Help wins over what follows it, as it is read first.
        QTest::newRow("help before unknown")
            << QStringList{"--help", "--bogus"} << Action::Help << false << QString() << Size::ByScreen;
        // A large board: every screen as large as fits.
        QTest::newRow("--groot") << QStringList{"--groot"} << Action::Run << false << QString()
                                 << Size::Large;
        QTest::newRow("--groot with --stil")
            << QStringList{"--stil", "--groot"} << Action::Run << true << QString() << Size::Large;
        QTest::newRow("--groot with a value")
            << QStringList{"--groot=1"} << Action::Refuse << false << "--groot=1" << Size::ByScreen;
        // The defined size, on a board too; of the two the last one given counts.
        QTest::newRow("--normaal") << QStringList{"--normaal"} << Action::Run << false << QString()
                                   << Size::Defined;
        // The order decides: --groot sets Large, --stil leaves the size alone, --normaal then sets
        // Defined.
        QTest::newRow("--groot then --normaal") << QStringList{"--groot", "--stil", "--normaal"}
                                                << Action::Run << true << QString() << Size::Defined;
        QTest::newRow("--normaal then --groot")
            << QStringList{"--normaal", "--groot"} << Action::Run << false << QString() << Size::Large;
    }

    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(Action, action);
        QFETCH(bool, silent);
        QFETCH(QString, refused);
        QFETCH(Size, size);
        std::vector<QByteArray> bytes{"sinterklaas"};
        for (const QString &a : args)
            bytes.push_back(a.toUtf8());
        std::vector<const char *> argv;
        // The pointers belong to the byte arrays in bytes, which must therefore stay unchanged
        // until readOptions has returned.
        for (const QByteArray &b : bytes)
            argv.push_back(b.constData());
        // Unlike the argv of main, this one has no null pointer at its end, so the count has to
        // bound the reading: --stil -h gives a count of 3.
        const app::Options options = app::readOptions(int(argv.size()), argv.data());
        QCOMPARE(options.action, action);
        QCOMPARE(options.silent, silent);
        // The rows use a null QString for no refusal, which compares equal to an empty one.
        QCOMPARE(QString::fromStdString(options.refused), refused);
        QCOMPARE(options.size, size);
    }

    void helpNamesEveryOption()
    {
        const QString help = QString::fromLatin1(app::Help);
        // This list is kept by hand: a new option is checked here once it is added.
        for (const char *option : {"--stil", "--groot", "--normaal", "--help", "--version"})
            QVERIFY2(help.count(QLatin1String(option)) >= 2, option); // in Dutch and in English
    }
};

QTEST_GUILESS_MAIN(TestOptions)
#include "app_options.moc"
