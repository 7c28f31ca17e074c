// SPDX-License-Identifier: GPL-3.0-or-later
// Presses connected to their handlers where a window is made: what each kind of press hands its
// handler, and the wiring faults that stop the program as soon as the window is made.
#include "controls.h"
#include "form.h"
#include "program.h"

#include <QApplication>
#include <QProcess>
#include <QtTest>

#include <array>

using def::Kind;

namespace {

// One control for each way of wiring: a plain button, two picture buttons that share a handler, an
// array of two elements, a picture, and a label that is not pressable. The controls without an
// index count as -1, as the fault messages below show.
constexpr std::array Controls{
    def::Control{.name = "cmdGo", .kind = Kind::Button, .geometry = {0, 0, 600, 300}, .pressable = true},
    def::Control{
        .name = "cmdOne", .kind = Kind::PictureButton, .geometry = {0, 300, 600, 300}, .pressable = true},
    def::Control{
        .name = "cmdTwo", .kind = Kind::PictureButton, .geometry = {600, 300, 600, 300}, .pressable = true},
    def::Control{.name = "cmdKey",
                 .index = 0,
                 .kind = Kind::PictureButton,
                 .geometry = {0, 600, 300, 300},
                 .pressable = true},
    def::Control{.name = "cmdKey",
                 .index = 1,
                 .kind = Kind::PictureButton,
                 .geometry = {300, 600, 300, 300},
                 .pressable = true},
    def::Control{.name = "imgCard", .kind = Kind::Picture, .geometry = {0, 900, 600, 600}, .pressable = true},
    def::Control{.name = "lblNote", .kind = Kind::Label, .caption = "note", .geometry = {600, 900, 600, 300}},
};

constexpr def::Window Window{
    .name = "frmPresses", .clientWidth = 1200, .clientHeight = 1500, .controls = Controls};

// The wiring fault the window is made with; none in the tests themselves.
QByteArray fault;

// Never made here. Only the address of go() is used, as a handler that belongs to a class other
// than that of the window being wired.
class OtherWindow : public Form {
public:
    void go() {}
};

// Connects each pressable control in its constructor and notes in pressed what the handlers were
// given. With fault set, exactly one thing about the wiring is wrong: a connection is left out, or
// one too many is made after the good ones.
class PressedWindow : public Form {
public:
    explicit PressedWindow(WindowHost &host)
        : Form(host, QString::fromLatin1(Window.name))
    {
        auto *client = new QWidget;
        setClient(client);
        setOuter(client);
        // Has to come before the connections, which look their controls up in it by name.
        built = buildControls(Window);

        if (fault != "no handler for a plain control")
            onPress(built, "cmdGo", &PressedWindow::go);
        // The number after the handler is what choose() receives, so two controls can share one
        // handler and still be told apart.
        onPress(built, "cmdOne", &PressedWindow::choose, 7);
        onPress(built, "cmdTwo", &PressedWindow::choose, 8);
        // One connection serves the whole array, and type() receives the index of the element
        // pressed. Elements loaded later are covered too.
        if (fault != "no handler for an array")
            onPressOfEach(built, "cmdKey", &PressedWindow::type);
        onPress(built, "imgCard", &PressedWindow::turn);

        if (fault == "a name that is no control")
            onPress(built, "cmdGone", &PressedWindow::go);
        if (fault == "a control the table does not mark pressable")
            onPress(built, "lblNote", &PressedWindow::go);
        if (fault == "a plain control taken for an array")
            onPressOfEach(built, "cmdGo", &PressedWindow::type);
        if (fault == "a control connected twice")
            onPress(built, "cmdOne", &PressedWindow::go);
        // The picture already has turn() as its handler, yet the message expected is the one about
        // the class, not the one about a second handler.
        if (fault == "another window's handler")
            onPress(built, "imgCard", &OtherWindow::go);
        if (fault == "an element loaded for a plain control")
            load("cmdOne", 1);
    }

    // An element made after the window, as the word game makes its letters.
    QWidget *load(const char *name, int index)
    {
        // The client area is the parent and deletes the element. Name and index are set before
        // connectElement(), which is handed nothing but the element and so has only these to find
        // the handler by.
        auto *element = new controls::PictureButton(client());
        element->setObjectName(QString::fromLatin1(name));
        element->setProperty("index", index);
        connectElement(element);
        return element;
    }

    BuiltControls built;
    // Filled in the order of the presses, which the test compares as well.
    QStringList pressed;

protected:
    void makeVisible() override { outer()->show(); }

private:
    void go() { pressed << QStringLiteral("go"); }
    void choose(int number) { pressed << QStringLiteral("number %1").arg(number); }
    void type(int index) { pressed << QStringLiteral("key %1").arg(index); }
    void turn() { pressed << QStringLiteral("card"); }
};

// Hands over the address of the table, which stays valid because Window is a constant of static
// lifetime. The caller has to keep the program for as long as it uses the window.
std::unique_ptr<Program> programWithPressedWindow()
{
    auto program = std::make_unique<Program>();
    program->registerWindow(Role::MainWindow, windowClassOf<PressedWindow>(Window.name, &Window));
    return program;
}

} // namespace

class TestPresses : public QObject {
    Q_OBJECT
private slots:
    // Each press reaches its handler with what the control hands on: nothing, the control's own
    // number, or the element's index, for an element loaded later too.
    void pressesReachTheirHandlers()
    {
        const auto program = programWithPressedWindow();
        auto &window = static_cast<PressedWindow &>(program->form(Role::MainWindow));
        const BuiltControls &built = window.built;
        QWidget *loaded = window.load("cmdKey", 2);

        // The order is mixed on purpose of the check: 8 before 7 and the keys as 1, 2, 0, so that
        // a handler given a fixed or counted number would show up in the comparison.
        built.get<QAbstractButton>(QStringLiteral("cmdGo"))->click();
        built.get<QAbstractButton>(QStringLiteral("cmdTwo"))->click();
        built.get<QAbstractButton>(QStringLiteral("cmdOne"))->click();
        built.get<QAbstractButton>(QStringLiteral("cmdKey"), 1)->click();
        qobject_cast<QAbstractButton *>(loaded)->click();
        built.get<QAbstractButton>(QStringLiteral("cmdKey"), 0)->click();
        // The picture is pressed by sending its signal directly, where the buttons above have
        // click().
        emit built.get<controls::PictureControl>(QStringLiteral("imgCard"))->clicked();

        QCOMPARE(window.pressed,
                 QStringList({"go", "number 8", "number 7", "key 1", "key 2", "key 0", "card"}));
    }

    // A fault in the wiring ends the program once the window is made, with a line that names the
    // control; so any test that makes the window finds it.
    void faultsStopTheProgram_data()
    {
        QTest::addColumn<QByteArray>("fault");
        QTest::addColumn<QByteArray>("message");
        // The fault's text is both the row's name and the value the constructor compares with, so
        // it must match there letter for letter. A text that matches nothing makes a window
        // without a fault, and the row fails.
        const auto row = [](const char *fault, const char *message) {
            QTest::newRow(fault) << QByteArray(fault) << QByteArray(message);
        };
        row("no handler for a plain control",
            "frmPresses: cmdGo(-1) can be pressed, but no handler is connected to it");
        row("no handler for an array",
            "frmPresses: cmdKey(0) can be pressed, but no handler is connected to it");
        row("a name that is no control", "frmPresses: no control cmdGone for a press handler");
        row("a control the table does not mark pressable",
            "frmPresses: lblNote is not pressable in its definition");
        row("a plain control taken for an array", "frmPresses: no control array cmdGo for a press handler");
        row("a control connected twice", "frmPresses: cmdOne has a press handler already");
        row("another window's handler", "frmPresses: a press handler of another window class");
        row("an element loaded for a plain control",
            "frmPresses: no press handler for the elements of cmdOne");
    }
    // Runs this same program again as a child process with the fault in its environment, since the
    // fault ends the process it happens in. The main() below sees the variable and makes the
    // window instead of running the tests.
    void faultsStopTheProgram()
    {
        QFETCH(QByteArray, fault);
        QFETCH(QByteArray, message);
        QProcess made;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SINT_PRESS_FAULT"), QString::fromLatin1(fault));
        made.setProcessEnvironment(env);
        made.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(made.waitForFinished(60000));
        const QByteArray said = made.readAllStandardError();
        // Searched for and not compared whole, as the child may write other lines to standard
        // error. What it said is shown when the message is not among it.
        QVERIFY2(said.contains(message), said.constData());
        // Tells a stop from a plain return: a child that gets past making the window leaves with
        // code 0, which is a normal exit.
        QCOMPARE(made.exitStatus(), QProcess::CrashExit);
    }
};

// Written out instead of using a QtTest macro because the program has two parts to play: the
// tests, or one window made with a fault. Both need the QApplication first, since they make
// widgets.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("SINT_PRESS_FAULT")) {
        // Makes the window with the fault; it should not come back from that.
        fault = qgetenv("SINT_PRESS_FAULT");
        programWithPressedWindow()->form(Role::MainWindow);
        // Reached only when the fault did not stop the program. The line then turns up in the
        // failure message of the parent test.
        qInfo("the window was made");
        return 0;
    }
    TestPresses test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "forms_presses.moc"
