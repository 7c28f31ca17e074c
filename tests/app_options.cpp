// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: the program's options, Qt's left to Qt, anything else refused.
#include "options.h"

#include <QStringList>
#include <QtTest>

#include <vector>

using Action = app::Options::Action;
// Runs argument lists through app::readOptions and compares the fields of the Options it returns
// with the expected ones. A table supplies the rows, and one test body turns each row into a
// C-style argv; a second test searches the help text for the options it should explain. Action is
// registered as a metatype because the table stores it in a column and QFETCH reads it back by
// type.
Q_DECLARE_METATYPE(Action)

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    // Each row streams its values in column order: args, action, silent, refused, large. The names
    // and types must match the QFETCH lines in commandLine(), which are checked only when the test
    // runs.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("large");

        QTest::newRow("nothing") << QStringList{} << Action::Run << false << QString() << false;
        QTest::newRow("--stil") << QStringList{"--stil"} << Action::Run << true << QString() << false;
        QTest::newRow("--help") << QStringList{"--help"} << Action::Help << false << QString() << false;
        // What was read before the deciding argument is kept: --stil sets silent, then -h turns
        // the action to Help, and silent stays true.
        QTest::newRow("-h after --stil")
            << QStringList{"--stil", "-h"} << Action::Help << true << QString() << false;
        QTest::newRow("--version") << QStringList{"--version"} << Action::Version << false << QString()
                                   << false;
        // Qt's, with one dash or two, their values in the next argument or after "=".
        QTest::newRow("Qt's with values")
            << QStringList{"-platform", "xcb", "--display", ":1", "-style=fusion", "--stil"} << Action::Run
            << true << QString() << false;
        // On its own "--bogus" is refused; here it is the value of -qwindowtitle and must be
        // skipped together with it.
        QTest::newRow("a value that looks like an option")
            << QStringList{"-qwindowtitle", "--bogus"} << Action::Run << false << QString() << false;
        QTest::newRow("Qt's without values")
            << QStringList{"-reverse", "-sync", "-nograb"} << Action::Run << false << QString() << false;
        // Anything else: refused, and named.
        QTest::newRow("unknown") << QStringList{"--bogus"} << Action::Refuse << false << "--bogus" << false;
        QTest::newRow("ours with a value")
            << QStringList{"--stil=1"} << Action::Refuse << false << "--stil=1" << false;
        QTest::newRow("after ours") << QStringList{"--stil", "-x"} << Action::Refuse << true << "-x" << false;
        QTest::newRow("not an option") << QStringList{"woord"} << Action::Refuse << false << "woord" << false;
        QTest::newRow("a lone dash") << QStringList{"-"} << Action::Refuse << false << "-" << false;
        QTest::newRow("a prefix of Qt's")
            << QStringList{"-plat", "xcb"} << Action::Refuse << false << "-plat" << false;
        // Help wins over what follows it, as it is read first.
        QTest::newRow("help before unknown")
            << QStringList{"--help", "--bogus"} << Action::Help << false << QString() << false;
        // A large board: every screen as large as fits.
        QTest::newRow("--groot") << QStringList{"--groot"} << Action::Run << false << QString() << true;
        QTest::newRow("--groot with --stil")
            << QStringList{"--stil", "--groot"} << Action::Run << true << QString() << true;
        QTest::newRow("--groot with a value")
            << QStringList{"--groot=1"} << Action::Refuse << false << "--groot=1" << false;
    }

    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(Action, action);
        QFETCH(bool, silent);
        QFETCH(QString, refused);
        QFETCH(bool, large);
        // The first element takes the place of argv[0], the program's name, which the rows leave
        // out: {"--stil"} becomes an argc of 2.
        std::vector<QByteArray> bytes{"sinterklaas"};
        for (const QString &a : args)
            bytes.push_back(a.toUtf8());
        // These pointers own nothing, so they are taken only once bytes has stopped growing, and
        // bytes must outlive the call. The array has no closing null; the count alone marks its
        // end.
        std::vector<const char *> argv;
        for (const QByteArray &b : bytes)
            argv.push_back(b.constData());
        const app::Options options = app::readOptions(int(argv.size()), argv.data());
        QCOMPARE(options.action, action);
        QCOMPARE(options.silent, silent);
        QCOMPARE(QString::fromStdString(options.refused), refused);
        QCOMPARE(options.large, large);
    }

    void helpNamesEveryOption()
    {
        const QString help = QString::fromLatin1(app::Help);
        // The option is also the failure message, so a failing run names the one that is missing.
        for (const char *option : {"--stil", "--groot", "--help", "--version"})
            QVERIFY2(help.count(QLatin1String(option)) >= 2, option); // in Dutch and in English
    }
};

QTEST_GUILESS_MAIN(TestOptions)
#include "app_options.moc"
