// SPDX-License-Identifier: GPL-3.0-or-later
// A monkey on the real program objects: seeded random clicks, keys, menu choices, activations and
// closing-screen ticks, with the program's rules checked after every event. A failure names the
// seed and the event number; the same seed replays the same run. The monkey sees the program as
// a child does, through its controls; what lies under the memory cards it works out from the
// draws of each deal.
//
// Longer runs: SINT_MONKEY_EVENTS=1000000 SINT_MONKEY_SEEDS=1,2 tests/program_monkey
// The events leading to a failure: SINT_MONKEY_TRACE=<first event to list> (on standard error)
// Painting after every event instead of every 64th: SINT_MONKEY_PAINT_EVERY=1
#include "closing_windows.h"
#include "controls.h"
#include "games.h"
#include "memory_windows.h"
#include "progressbar.h"
#include "shuffle.h"
#include "support.h"
#include "wordgame_windows.h"
#include "words.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <array>
#include <cstdio>
#include <deque>
#include <memory>
#include <random>
#include <vector>

using support::SeededRandom;

namespace {

// Used when SINT_MONKEY_EVENTS is unset, is not a number or is not positive.
constexpr qint64 DefaultEvents = 20000;
// Used when SINT_MONKEY_SEEDS yields no entry; the test gets one data row per seed.
constexpr quint64 DefaultSeeds[] = {1, 2, 3};

// QTest warns about every click that no widget takes (labels, backgrounds, disabled windows) and
// the offscreen platform about raising windows; for a monkey those are normal.
QtMessageHandler previousHandler = nullptr;
// Drops the two expected kinds of warning and hands everything else to the handler that was in
// place before, which initTestCase() stores in previousHandler.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("not accepted by receiving widget")) ||
        message.startsWith(QLatin1String("This plugin does not support")))
        return;
    previousHandler(type, context, message);
}

// The position of a control within its control array, read from a dynamic property. An object
// without that property reads as 0, the same as the first element.
int indexOf(const QObject *o)
{
    return o->property("index").toInt();
}

using Stage = wordgame::Turn::Stage;

const char *stageName(Stage s)
{
    // There is no default case, so a compiler can warn when a stage is added. The text after the
    // switch covers a value outside the enumeration.
    switch (s) {
    case Stage::Start:
        return "Start";
    case Stage::Choosing:
        return "Choosing";
    case Stage::Spelling:
        return "Spelling";
    case Stage::Judged:
        return "Judged";
    }
    return "?";
}

using support::nameOf;
using WordGame = support::WordGamePage;
using MemoryGame = support::MemoryGamePage;

// The faces that the shuffle and deal give for these draws.
std::array<qint16, memory::CardCount> facesDealtBy(std::deque<float> draws)
{
    // Runs the program's own shuffle and deal a second time, fed with the recorded draws in their
    // order. checkMemory() compares the result with the faces in the game, so a deal that used its
    // draws differently shows up.
    support::ScriptedRandom replay(std::move(draws));
    memory::CardFaces faces;
    memory::shuffle(qint16(memory::CardCount), faces, replay);
    memory::facesFromShuffle(faces);
    std::array<qint16, memory::CardCount> dealt{};
    for (int i = 0; i < memory::CardCount; ++i)
        dealt[std::size_t(i)] = faces(i);
    return dealt;
}

// What the checks compare from one event to the next.
struct Snapshot {
    // Taken from the started program's own counter. It starts afresh with each program, so
    // checkClosing() accepts no other value than 1 after an end.
    int ends = 0;
    bool mainEnabled = true;
    bool sintVisible = false;
    bool memVisible = false;
    // Every registered game's window that is shown, those the monkey plays by their rules or not.
    int gamesShown = 0;
    // The closing screen: loaded, and the ticks the monkey gave it since.
    bool infoLoaded = false;
    // The monkey's own count, raised when the clock reports a tick as taken; it is not read from
    // the screen.
    qint32 ticks = 0;
    // The memory game: running while "Nieuw spel" is disabled; its game's counter, pairs to find
    // and shown miss.
    bool memLoaded = false;
    // Read from the button and not from the game, so that checkMemory() can hold the two against
    // each other.
    bool running = false;
    qint16 turns = 0;
    qint16 pairsLeft = 0;
    bool showingMiss = false;
    // The total drawn from the program's random source so far. The difference between two
    // snapshots tells whether an event dealt cards, and where that deal's draws begin.
    qint64 draws = 0;
    // The word game's turn.
    bool wordLoaded = false;
    Stage word = Stage::Start;
};

// Drives one program after another from a single random stream. For each event run() takes a
// snapshot, lets act() choose and perform something, lets settle() deliver what follows from it,
// and has check() compare the new snapshot with the old one and the screen with the game objects.
// Signal connections record which cards and letters were really clicked in between. When a program
// ends, startProgram() replaces it and the run goes on.
class Monkey {
public:
    explicit Monkey(quint64 seed)
        : seed_(seed)
        , events_(seed)
    {
        // The filter goes on the application before the first window exists, so that update
        // requests are held back from the start. number_ is still 0 here, so the settling inside
        // startProgram() does paint.
        qApp->installEventFilter(&hold_);
        startProgram();
    }
    ~Monkey() { qApp->removeEventFilter(&hold_); }

    // Runs count events; the first broken rule, or an empty text.
    QString run(qint64 count)
    {
        // The counter is a member because settle() uses it to decide when to paint, and the trace
        // and the failure text name it.
        for (number_ = 1; number_ <= count; ++number_) {
            const Snapshot before = snapshot();
            // The click records must cover this one event: checkMemory() takes the number of card
            // clicks as the limit for what the game may have moved on.
            cardClicks_.clear();
            wordClicks_.clear();
            event_.clear();
            act(before);
            // Settling comes before the second snapshot, so that queued consequences of the event
            // are judged together with it and not blamed on the next one.
            settle();
            // Printed after the event, because act() may still add to the text, such as ", not
            // taken".
            if (trace_ && number_ >= traceFrom_)
                std::fprintf(stderr, "%lld: %s\n", static_cast<long long>(number_), qPrintable(event_));
            QString broken = check(before, snapshot());
            // The last two texts go in with one arg() call, which replaces both markers in a
            // single pass, so a percent sign in the event's description is not taken for a marker.
            if (!broken.isEmpty())
                return QStringLiteral("seed %1, event %2 (%3): %4")
                    .arg(seed_)
                    .arg(number_)
                    .arg(event_, broken);
            // Comes after the check, which still needs the ended program's closing screen. The new
            // program continues with the same random stream and the same event numbers.
            if (program().hasEnded())
                startProgram();
        }
        return {};
    }

    // How many events of each kind, for the summary.
    QString kindCounts() const
    {
        // The order must follow the enumeration Kind, whose values index both this table and the
        // counters.
        static constexpr std::array<const char *, Kinds> names{
            "clicks", "double clicks", "point clicks", "menu",        "window list",
            "Ctrl+S", "typed",         "focus keys",   "access keys", "activations",
            "ticks",  "miss times",    "main closes",  "game closes"};
        QStringList parts;
        for (int k = 0; k < Kinds; ++k)
            parts << QStringLiteral("%1 %2").arg(kindCounts_[k]).arg(QLatin1String(names[k]));
        return parts.join(QStringLiteral(", "));
    }
    // Counts the first program too: a run in which the program ended twice reports 3.
    int programs() const { return programs_; }
    qint64 ticks() const { return ticksTotal_; }
    qint64 memoryGames() const { return deals_; }
    qint64 judged() const { return judged_; }
    qint64 rightAnswers() const { return rightAnswers_; }
    qint64 won() const { return won_; }

private:
    // --- The program under test

    void startProgram()
    {
        // The two page objects refer to windows of the old program, so they go before it does.
        sint_.reset();
        memory_.reset();
        p_.reset();
        // Delivers what the old program left in the queue. p_ is null at this point, which is why
        // settle() tests it before it touches mainWindow_, still pointing at the old window.
        settle();
        p_ = std::make_unique<support::StartedProgram>();
        // The program's random numbers are seeded from the event stream, so one seed fixes both
        // the events and the deals. The program takes ownership in the next line; random_ stays as
        // a plain pointer for reading the draws and is valid as long as that program lives.
        random_ = new SeededRandom(events_());
        p_->program->setRandom(std::unique_ptr<RandomSource>(random_));
        main_ = &p_->form(Role::MainWindow);
        mainWindow_ = p_->mainWindow();
        mdiArea_ = p_->mdiArea();
        aftrek_ = mainWindow_->findChild<QMenu *>(QStringLiteral("aftrek"));
        if (!aftrek_)
            qFatal("the main window has no menu aftrek");
        aftrek2_ = p_->action("aftrek2");
        // These pointers led into the old program. Null makes findWindows() look them up again as
        // soon as the new program has created its closing screen.
        info_ = nullptr;
        timer1_ = nullptr;
        progressBar1_ = nullptr;
        ticks_ = 0;
        // No real count is -1, so the next findWindows() collects the buttons anew.
        windowsSeen_ = -1;
        buttons_.clear();
        // The new program's letters are other objects and need connections of their own.
        lettersObserved_ = false;
        ++programs_;
        settle();
    }

    Program &program() const { return *p_->program; }

    // The windows are looked up, never created: referring to one creates it.
    void findWindows()
    {
        // Connections are made once per program, when the window is first found; a second round
        // would record each click twice. They need no disconnecting, since they end with the
        // controls that send the signals, and the monkey outlives those.
        if (!sint_) {
            if (Form *w = program().existingForm(*support::game("woord")))
                observeWordGame(*w);
        }
        if (!memory_) {
            if (Form *w = program().existingForm(*support::game("memo")))
                observeMemory(*w);
        }
        if (!info_) {
            if (Form *w = program().existingForm(Role::ClosingScreen)) {
                info_ = w;
                timer1_ = w->findChild<QTimer *>(QStringLiteral("Timer1"));
                if (!timer1_)
                    qFatal("the closing screen has no Timer1");
                progressBar1_ = support::control<controls::ProgressBar>(*w, "ProgressBar1");
            }
        }
        // The row holds a single element until the word game has built it, so the letters are
        // connected at the moment when there are 26.
        if (sint_ && !lettersObserved_) {
            sint_->lookAtLetters();
            if (sint_->letters.size() == 26) {
                lettersObserved_ = true;
                for (QWidget *letter : sint_->letters) {
                    // The click is recorded under the element index, 0 for a to 25 for z, whatever
                    // the letter's place in the list.
                    const int i = indexOf(letter);
                    QObject::connect(qobject_cast<QAbstractButton *>(letter), &QAbstractButton::clicked,
                                     [this, i] { wordClicks_.push_back(i); });
                }
            }
        }
        // Windows and letter buttons are only ever added: count them to know when to look again.
        QList<const Form *> games;
        for (support::Window game : support::games()) {
            if (const Form *f = program().existingForm(*game))
                games << f;
        }
        // Packs three facts into one number that is cheap to compare. With 4 sub-windows, 1 game
        // window and the letters present it is 4 + 100 + 10000 = 10104; a change in one of them
        // gives another sum and has the buttons collected again.
        const qsizetype windows =
            mdiArea_->subWindowList().size() + 100 * games.size() + (lettersObserved_ ? 10000 : 0);
        if (windows != windowsSeen_) {
            windowsSeen_ = windows;
            // The search in the main window also reaches the sub-windows inside it. The game
            // windows are added one by one below.
            buttons_ = mainWindow_->findChildren<QAbstractButton *>();
            for (const Form *game : games)
                buttons_ += game->client()->findChildren<QAbstractButton *>();
        }
    }

    void observeWordGame(Form &w)
    {
        sint_ = std::make_unique<WordGame>(w);
        // The start button is recorded as -1, which keeps it apart from the letters' 0 to 25. The
        // check of the box looks at the last click and skips it when that was the start button.
        QObject::connect(sint_->cmdkies, &QAbstractButton::clicked, [this] { wordClicks_.push_back(-1); });
    }

    void observeMemory(Form &w)
    {
        // Every clicked signal of a card is noted, whether the game made use of it or not. That
        // makes the number of entries an upper limit for the turns of one event.
        memory_ = std::make_unique<MemoryGame>(w);
        for (int i = 0; i < memory::CardCount; ++i)
            QObject::connect(memory_->imgHidden[std::size_t(i)], &controls::PictureControl::clicked,
                             [this, i] { cardClicks_.push_back(i); });
    }

    // What happens between two user events: activations, focus, deferred deletes. Painting is
    // what costs most here and is not what the rules are about: the windows' update requests,
    // those of repaints asked for at once included, are held back and sent every few events, so
    // that each paint covers the damage of several events, as on a busy machine.
    void settle()
    {
        // A first round delivers what the event has posted. The steps below depend on it, because
        // a window that is about to close may still be the active one before this.
        QCoreApplication::processEvents();
        // A window manager gives the focus back to the main window when the active game window
        // goes away; the offscreen platform leaves no window active.
        if (!QApplication::activeWindow() && p_ && mainWindow_->isVisible()) {
            // Asks for the activation and then delivers it at once, so that keyboardTarget() finds
            // a focus widget at the next event.
            mainWindow_->activateWindow();
            QCoreApplication::processEvents();
        }
        // processEvents() leaves deferred deletes alone, so they are sent explicitly. Otherwise
        // objects given up with deleteLater() would pile up over the run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // With the default of 64 this paints at events 64, 128 and so on, and at number 0 while
        // the first program starts. paintEvery_ is at least 1, so the remainder is defined.
        if (number_ % paintEvery_ == 0)
            paint();
    }

    void paint()
    {
        // An event sent directly passes the application's filters as well, so the gate has to be
        // open for these requests to arrive.
        hold_.open = true;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) {
                QEvent update(QEvent::UpdateRequest);
                QCoreApplication::sendEvent(w, &update);
            }
        }
        hold_.open = false;
    }

    // Holds back the update requests that the windows post to themselves, until paint().
    struct HoldUpdates : QObject {
        bool open = false;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // Returning true swallows the event. Other event types, objects that are not widgets
            // and the requests sent by paint() go through.
            return event->type() == QEvent::UpdateRequest && !open && watched->isWidgetType();
        }
    };

    // --- Events

    enum Kind {
        // The values serve as indexes into the weights, the counters and the table of names. The
        // last entry is no event but their number, so new kinds go before it.
        Click,
        DoubleClick,
        PointClick,
        Menu,
        WindowList,
        CtrlS,
        TypeKey,
        FocusKey,
        AccessKey,
        Activate,
        Tick,
        MissTime,
        CloseMain,
        CloseGame,
        Kinds
    };
    // Stays set after act(), because the checks ask which kind of event has just happened: a tick,
    // the end of a miss's time or the closing of the main window.
    Kind kind_ = Click;

    // Gives 0 to n - 1, so n must be at least 1. The engine's sequence is fixed by the C++
    // standard but the distributions are left to the library, so a seed replays the same run with
    // the same standard library.
    int uniform(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(events_)); }
    bool chance(double p) { return std::bernoulli_distribution(p)(events_); }

    // A game counts as shown once its page object exists and its window is visible; before that
    // the null pointer ends the test.
    bool sintShown() const { return sint_ && sint_->form.isVisible(); }
    bool memoryShown() const { return memory_ && memory_->form.isVisible(); }
    // The registered games' windows that are shown, without creating any.
    QList<const Form *> shownGames() const
    {
        QList<const Form *> shown;
        for (support::Window game : support::games()) {
            if (const Form *f = program().existingForm(*game); f && f->isVisible())
                shown << f;
        }
        return shown;
    }

    QList<QWidget *> shownWindows() const
    {
        // The main window is in the list even while it is disabled, so the list is never empty and
        // clicks on a disabled window get tried as well.
        QList<QWidget *> shown{mainWindow_};
        for (const Form *game : shownGames())
            shown << game->client();
        return shown;
    }

    // Buttons, cards, letters and pictures a child could click now.
    QList<QWidget *> clickTargets() const
    {
        QList<QWidget *> targets;
        auto collect = [&](QWidget *client) {
            for (QWidget *w : client->findChildren<QWidget *>()) {
                // Visible and enabled as Qt reports them, which includes the state of the parents:
                // a control in a hidden or disabled window is no target.
                if ((qobject_cast<QAbstractButton *>(w) || qobject_cast<controls::PictureControl *>(w)) &&
                    w->isVisible() && w->isEnabled())
                    targets << w;
            }
        };
        // While a game is shown the main window is disabled, and none of its controls can be
        // clicked.
        if (main_->isEnabled()) {
            for (QMdiSubWindow *sub : mdiArea_->subWindowList())
                if (sub->isVisible())
                    collect(sub);
        }
        for (const Form *game : shownGames())
            collect(game->client());
        return targets;
    }
    // The mouse lands on whatever lies on top at that point.
    void clickAt(QWidget *window, QPoint at, bool twice)
    {
        // childAt() returns null where no child lies, and the click then goes to the window
        // itself.
        QWidget *hit = window->childAt(at);
        if (!hit)
            hit = window;
        // Looks up through the parents, since the widget that was hit may lie inside the menu bar.
        // No click is sent in that case; the event still counts and its checks still run.
        for (QWidget *w = hit; w; w = w->parentWidget()) {
            if (qobject_cast<QMenuBar *>(w)) {
                event_ = QStringLiteral("click on the menu bar, left to the menu events");
                return;
            }
        }
        const QPoint local = hit->mapFrom(window, at);
        // The description is made before the click, while the widget that was hit is still certain
        // to exist.
        event_ = QStringLiteral("%1 %2 at %3,%4")
                     .arg(twice ? "double click" : "click", nameOf(hit))
                     .arg(local.x())
                     .arg(local.y());
        QTest::mouseClick(hit, Qt::LeftButton, {}, local);
        // The first click may have closed the window, and then there is nothing left to
        // double-click.
        if (!twice || !window->isVisible())
            return;
        // QTest's double click is the double-click event alone; a mouse sends press, release,
        // double click, release. The first click may have changed what lies under the mouse.
        hit = window->childAt(at);
        if (!hit)
            hit = window;
        const QPoint second = hit->mapFrom(window, at);
        // The double click can delete the widget it lands on. The guarded pointer turns null then
        // and the release is left out.
        QPointer<QWidget> target(hit);
        QTest::mouseDClick(hit, Qt::LeftButton, {}, second);
        if (target)
            QTest::mouseRelease(target, Qt::LeftButton, {}, second);
    }

    void clickTarget(bool twice)
    {
        // A careful child goes for the purposeful target 95 times in 100, another one 40 times.
        // When there is no such target, the choice falls back to a random control.
        QWidget *target = chance(careful_ ? 0.95 : 0.4) ? purposefulTarget() : nullptr;
        if (!target) {
            const QList<QWidget *> targets = clickTargets();
            if (targets.isEmpty()) {
                event_ = QStringLiteral("no target to click");
                return;
            }
            target = targets[uniform(int(targets.size()))];
        }
        // The click goes to the middle of the target by way of its window, so if something else
        // lies on top there, that is what gets it, as with a real mouse.
        QWidget *window = target->window();
        clickAt(window, target->mapTo(window, target->rect().center()), twice);
    }

    // A child who copies the word letter by letter, or remembers where a card's partner lies,
    // so that right answers and whole memory games come up as well.
    QWidget *purposefulTarget()
    {
        if (sintShown() && sint_->cmdcontrole->isVisible()) {
            // The next letter click rebuilds the box from the letters clicked so far, so the
            // child goes on from those, whatever was typed since.
            const QString word = sint_->lblnaam->text();
            // The box already holds the whole word, so the next sensible step is to have it
            // checked.
            if (sint_->txtnaam->text() == word)
                return sint_->cmdcontrole;
            const QString typed = wordTurn().lettersTyped();
            // Example: for the word "boot" with "bo" clicked so far, the next letter is o and its
            // index is 14. When the letters clicked so far are not the beginning of the word,
            // there is no sensible letter and the search goes on below.
            if (word.startsWith(typed) && typed.size() < word.size()) {
                const QChar next = word.at(typed.size());
                // The row has buttons for a to z alone; another character in the word gives no
                // target here.
                if (next >= u'a' && next <= u'z')
                    if (QWidget *letter = letterButton(next.unicode() - u'a'))
                        return letter;
            }
        }
        // A disabled "Nieuw spel" button means that a game is running. Without one there are no
        // cards worth aiming at.
        if (memoryShown() && !memory_->cmdNew->isEnabled()) {
            // It remembers every face it has seen; the game knows them all.
            const memory::Game &g = memoryGame();
            // The card that is up and waits for its partner, or -1. While a miss is shown two
            // cards are up and neither of them waits, so the next press starts a new turn.
            int waiting = -1;
            if (!g.isShowingMiss())
                for (int i = 0; i < memory::CardCount; ++i)
                    if (g.card(i) == memory::Card::Up)
                        waiting = i;
            QList<int> choice;
            for (int i = 0; i < memory::CardCount; ++i) {
                if (g.card(i) == memory::Card::Found || i == waiting)
                    continue;
                // The partner of the waiting card is returned at once. With no card waiting, the
                // loop gathers the cards that are not found yet and one of them is drawn below.
                if (waiting >= 0 && g.faceOf(i) == g.faceOf(waiting))
                    return memory_->imgHidden[std::size_t(i)];
                choice << i;
            }
            // Guards uniform(), which needs at least one element.
            if (!choice.isEmpty())
                return memory_->imgHidden[std::size_t(choice[uniform(int(choice.size()))])];
        }
        return nullptr;
    }

    // Element index of the letter row, or null while it does not exist.
    QWidget *letterButton(int index) const
    {
        // Compares the element index and does not rely on the order of the list.
        for (QWidget *letter : sint_->letters)
            if (indexOf(letter) == index)
                return letter;
        return nullptr;
    }

    void pointClick()
    {
        // Picks a spot anywhere in a shown window, so that labels, gaps and backgrounds get clicks
        // too. One in five is a double click.
        const QList<QWidget *> shown = shownWindows();
        QWidget *window = shown[uniform(int(shown.size()))];
        clickAt(window, QPoint(uniform(window->width()), uniform(window->height())), chance(0.2));
    }

    // Where a real keyboard's keys go: the focus widget of the active window.
    static QWidget *keyboardTarget()
    {
        // The result is null when no window is active, and the callers turn that into an event
        // without a key.
        if (QWidget *w = QApplication::focusWidget())
            return w;
        return QApplication::activeWindow();
    }

    void sendKey(QWidget *to, Qt::Key key, Qt::KeyboardModifiers mods, const char *what)
    {
        event_ = QStringLiteral("key %1 to %2").arg(QString::fromLatin1(what), nameOf(to));
        QTest::keyClick(to, key, mods);
    }

    void typeIntoAnswer()
    {
        QWidget *box = sint_->txtnaam;
        // Out of 100, 60 are small letters, 8 capitals, 10 blanks and 22 editing keys. A draw of
        // 63, for example, lies between 60 and 68 and types a capital. The keys go straight to the
        // box, whether it has the focus or not.
        const int r = uniform(100);
        if (r < 60) {
            const char c = char('a' + uniform(26));
            event_ = QStringLiteral("type %1 into txtnaam").arg(QChar(c));
            QTest::keyClick(box, c);
        } else if (r < 68) {
            const char c = char('A' + uniform(26));
            event_ = QStringLiteral("type %1 into txtnaam").arg(QChar(c));
            QTest::keyClick(box, c);
        } else if (r < 78) {
            event_ = QStringLiteral("type a blank into txtnaam");
            QTest::keyClick(box, ' ');
        } else {
            static constexpr std::array<std::pair<Qt::Key, const char *>, 6> edits{
                {{Qt::Key_Backspace, "Backspace"},
                 {Qt::Key_Delete, "Delete"},
                 {Qt::Key_Left, "Left"},
                 {Qt::Key_Right, "Right"},
                 {Qt::Key_Home, "Home"},
                 {Qt::Key_End, "End"}}};
            const auto &[key, name] = edits[uniform(int(edits.size()))];
            event_ = QStringLiteral("%1 in txtnaam").arg(QLatin1String(name));
            QTest::keyClick(box, key);
        }
    }

    void focusKey()
    {
        QWidget *to = keyboardTarget();
        if (!to) {
            event_ = QStringLiteral("a key with no active window");
            return;
        }
        // Space is listed twice to make it twice as likely: two draws in five press whatever
        // button has the focus.
        static constexpr std::array<std::pair<Qt::Key, const char *>, 5> keys{{
            {Qt::Key_Space, "Space"},
            {Qt::Key_Space, "Space"},
            {Qt::Key_Return, "Return"},
            {Qt::Key_Tab, "Tab"},
            {Qt::Key_Backtab, "Shift+Tab"},
        }};
        const auto &[key, name] = keys[uniform(int(keys.size()))];
        sendKey(to, key, Qt::NoModifier, name);
    }

    // The memory game's access keys. A button pressed by its access key shows itself down and
    // clicks 100 ms later; a child's next key or click comes after that.
    void accessKey()
    {
        QWidget *to = keyboardTarget();
        if (!to) {
            event_ = QStringLiteral("an access key with no active window");
            return;
        }
        static constexpr std::array<std::pair<Qt::Key, const char *>, 3> keys{{
            {Qt::Key_N, "Alt+N"},
            {Qt::Key_U, "Alt+U"},
            {Qt::Key_S, "Alt+S"},
        }};
        const auto &[key, name] = keys[uniform(int(keys.size()))];
        sendKey(to, key, Qt::AltModifier, name);
        QElapsedTimer waited;
        waited.start();
        // Looks at the buttons of the active window at the time of each call, because the key may
        // bring another window to the front.
        auto down = [] {
            const QWidget *window = QApplication::activeWindow();
            const QList<QAbstractButton *> buttons =
                window ? window->findChildren<QAbstractButton *>() : QList<QAbstractButton *>();
            return std::any_of(buttons.begin(), buttons.end(),
                               [](QAbstractButton *b) { return b->isDown(); });
        };
        // qWait() runs the event loop, so the delayed click can happen while waiting. The limit of
        // two seconds keeps a button that stays down from stopping the run; checkWindows() reports
        // it then.
        while (down() && waited.elapsed() < 2000)
            QTest::qWait(5);
    }

    void act(const Snapshot &now)
    {
        findWindows();
        // Read once, before the event, since the event itself may enable or disable the main
        // window.
        const bool mainEnabled = main_->isEnabled();
        const bool typing = sintShown() && sint_->txtnaam->isVisible() && sint_->txtnaam->isEnabled();
        const bool ticking = timer1_ && timer1_->isActive();

        // Weights of the kinds that are possible now.
        std::array<double, Kinds> weight{};
        // The weights are relative and need not add up to anything. With the main window enabled,
        // no game shown and no timer running they total 84.01, so a plain click comes up about 71
        // times in 100 and closing the main window about once in 8400 events.
        weight[Click] = 60;
        weight[DoubleClick] = 4;
        weight[PointClick] = 8;
        weight[Menu] = mainEnabled ? 2 : 0;
        weight[WindowList] = mainEnabled ? 2 : 0;
        weight[CtrlS] = 2;
        // A careful child seldom types, because stray keys in the box would spoil the word that it
        // is clicking together.
        weight[TypeKey] = typing ? (careful_ ? 1 : 12) : 0;
        weight[FocusKey] = 4;
        // Rare: each one that presses a button costs the 100 ms of its delayed click.
        weight[AccessKey] = memoryShown() ? 0.05 : 0;
        weight[Activate] = mainEnabled ? 2 : 0;
        // Enough ticks that the closing screen ends a program every few thousand events.
        weight[Tick] = ticking ? 8 : 0;
        // A miss's time runs out now and then; most misses are cut short by the next card.
        weight[MissTime] = memory_ && missClock_.isRunning(memory_->form) ? 10 : 0;
        // Closing the enabled main window ends the program: rarely, so that games get long.
        weight[CloseMain] = mainEnabled ? 0.01 : 1;
        // Possible while a game is shown, which is what the front() in its case below relies on.
        weight[CloseGame] = shownGames().isEmpty() ? 0 : 1;
        // A weight of 0 is never drawn. The cases below depend on that: a tick has its closing
        // screen, the end of a miss's time has its memory window, and typing has its box.
        std::discrete_distribution<int> pick(weight.begin(), weight.end());
        kind_ = Kind(pick(events_));
        ++kindCounts_[kind_];

        switch (kind_) {
        case Click:
            clickTarget(false);
            break;
        case DoubleClick:
            clickTarget(true);
            break;
        case PointClick:
            pointClick();
            break;
        case Menu:
            event_ = QStringLiteral("menu item aftrek2");
            // Triggers the action without opening the menu, so no popup stays behind to take the
            // events that follow.
            aftrek2_->trigger();
            break;
        case WindowList: {
            // The menu is not really opened, so the signal is sent by hand to run whatever the
            // program has connected to its opening.
            emit aftrek_->aboutToShow();
            QList<QAction *> entries = aftrek_->actions();
            // Keeps what follows aftrek2. With aftrek2 in first place one action is cut off; if it
            // were not in the menu, indexOf() would give -1 and nothing would be cut.
            entries.erase(entries.begin(), entries.begin() + entries.indexOf(aftrek2_) + 1);
            // Separators and hidden entries cannot be chosen by a child.
            entries.removeIf([](QAction *a) { return a->isSeparator() || !a->isVisible(); });
            if (entries.isEmpty()) {
                event_ = QStringLiteral("window list without entries");
                break;
            }
            QAction *entry = entries[uniform(int(entries.size()))];
            event_ = QStringLiteral("window list entry %1").arg(entry->text());
            entry->trigger();
            break;
        }
        case CtrlS:
            if (QWidget *to = keyboardTarget())
                sendKey(to, Qt::Key_S, Qt::ControlModifier, "Ctrl+S");
            else
                event_ = QStringLiteral("Ctrl+S with no active window");
            break;
        case TypeKey:
            typeIntoAnswer();
            break;
        case FocusKey:
            focusKey();
            break;
        case AccessKey:
            accessKey();
            break;
        case Activate: {
            // Hidden sub-windows are dropped before the draw, which needs at least one to be left.
            QList<QMdiSubWindow *> subs = mdiArea_->subWindowList();
            subs.removeIf([](QMdiSubWindow *s) { return !s->isVisible(); });
            QMdiSubWindow *sub = subs[uniform(int(subs.size()))];
            event_ = QStringLiteral("activate %1").arg(sub->property("formName").toString());
            mdiArea_->setActiveSubWindow(sub);
            break;
        }
        case Tick:
            event_ = QStringLiteral("closing-screen tick %1").arg(now.ticks + 1);
            // The timer ran when the tick was chosen; a tick it no longer takes is no tick.
            if (clock_.tick(*info_)) {
                ++ticks_;
                ++ticksTotal_;
            } else {
                // A refused tick raises neither counter, so the check of the count does not expect
                // the bar to move.
                event_ += QStringLiteral(", not taken");
            }
            break;
        case MissTime:
            event_ = QStringLiteral("the time of the miss is over");
            // checkMemory() recognises a refused tick by the ending "not taken" in this text, so
            // the wording here and there must stay the same.
            if (!missClock_.tick(memory_->form))
                event_ += QStringLiteral(", not taken");
            break;
        case CloseMain:
            event_ = QStringLiteral("close the main window (%1)").arg(mainEnabled ? "enabled" : "disabled");
            // A disabled main window is closed as well; checkClosing() then insists that the
            // program goes on.
            mainWindow_->close();
            break;
        case CloseGame: {
            // The rules allow one shown game at most, so the first is the one.
            QWidget *w = shownGames().front()->client();
            event_ = QStringLiteral("close %1").arg(w->objectName());
            w->close();
            break;
        }
        // Not an event; it is listed so that the switch names every value of the enumeration.
        case Kinds:
            break;
        }
    }

    // --- Checks

    Snapshot snapshot()
    {
        // Windows that the event has created are found here, in time for the checks that follow it
        // and for recording the clicks of the next event.
        findWindows();
        Snapshot s;
        s.ends = p_->ends;
        s.mainEnabled = main_->isEnabled();
        s.sintVisible = sintShown();
        s.memVisible = memoryShown();
        s.gamesShown = int(shownGames().size());
        if (info_)
            s.infoLoaded = info_->isLoaded();
        s.ticks = ticks_;
        // For a window that is not loaded the fields keep their defaults: not running, 0 turns and
        // no miss. The values of an earlier event are not carried over.
        if (memory_ && memory_->form.isLoaded()) {
            s.memLoaded = true;
            s.running = !memory_->cmdNew->isEnabled();
            const memory::Game &g = memoryGame();
            s.turns = g.turns();
            s.pairsLeft = g.pairsLeft();
            s.showingMiss = g.isShowingMiss();
        }
        s.draws = random_->draws();
        if (sint_ && sint_->form.isLoaded()) {
            // Refreshes the list of letters, which screenOtherThanTurn() and checkWordGame() read
            // right after this.
            sint_->lookAtLetters();
            s.wordLoaded = true;
            s.word = wordTurn().stage();
        }
        return s;
    }

    // The pointer is not tested, so the window must be loaded or shown; the callers make sure of
    // that first. The same holds for the turn below.
    const memory::Game &memoryGame() const { return *memory::gameShownBy(memory_->form); }
    const wordgame::Turn &wordTurn() const { return *wordgame::turnShownBy(sint_->form); }

    // isHidden() tells whether the control itself is hidden, regardless of its window. That lets
    // the word game's screen be checked even while its window is closed but loaded.
    static bool shown(const QWidget *w) { return !w->isHidden(); }

    // What the word game's screen shows that its turn's stage does not, or an empty text.
    QString screenOtherThanTurn() const
    {
        // Works out from the stage what should be seen and gathers each difference, so that one
        // failure text describes the whole screen.
        const WordGame &w = *sint_;
        const wordgame::Turn &turn = wordTurn();
        const Stage stage = turn.stage();
        int numbers = 0, letters = 0;
        for (auto *b : w.numbers)
            numbers += shown(b);
        for (const QWidget *letter : w.letters)
            letters += shown(letter);
        QList<int> pictures;
        for (const QWidget *picture : w.imgbeeld)
            if (shown(picture))
                pictures << indexOf(picture);
        const bool turnShown = stage == Stage::Spelling || stage == Stage::Judged;
        // Gives an empty text when control and expectation agree. Those empty entries are removed
        // before the texts are joined.
        const auto differs = [](const char *what, bool is, bool expected) {
            return is == expected ? QString()
                                  : QStringLiteral("%1 %2").arg(QLatin1String(what), is ? "shown" : "hidden");
        };
        QStringList wrong;
        wrong << differs("the start button", shown(w.cmdkies), stage != Stage::Spelling)
              << differs("the word", shown(w.lblnaam), turnShown)
              << differs("the box", shown(w.txtnaam), turnShown)
              << differs("the check", shown(w.cmdcontrole), stage == Stage::Spelling)
              << differs("the stop button", shown(w.cmdstop), stage == Stage::Judged)
              << differs("the presents", shown(w.imgbeloning), stage == Stage::Judged && turn.isRight())
              << differs("the twigs", shown(w.imgstraf), stage == Stage::Judged && !turn.isRight());
        // While choosing there is one number for each word of the list, otherwise none.
        const int numbersExpected = stage == Stage::Choosing ? int(wordgame::Words.size()) : 0;
        if (numbers != numbersExpected)
            wrong << QStringLiteral("%1 numbers").arg(numbers);
        if (letters != (stage == Stage::Spelling ? 26 : 0))
            wrong << QStringLiteral("%1 letters").arg(letters);
        // While spelling and after the judgement exactly one picture may be seen, the one that
        // belongs to the turn's row; in the other stages there is none.
        if (pictures != (turnShown ? QList<int>{turn.row()} : QList<int>{})) {
            QStringList shownPictures;
            for (int picture : pictures)
                shownPictures << QString::number(picture);
            wrong << QStringLiteral("pictures [%1] for row %2").arg(shownPictures.join(u' ')).arg(turn.row());
        }
        if (turnShown && w.lblnaam->text() != turn.word())
            wrong << QStringLiteral("the word \"%1\" for \"%2\"").arg(w.lblnaam->text(), turn.word());
        if (w.txtnaam->isEnabled() != turn.answerOpen())
            wrong << QStringLiteral("the box %1").arg(w.txtnaam->isEnabled() ? "enabled" : "disabled");
        wrong.removeAll(QString());
        return wrong.isEmpty() ? QString()
                               : QStringLiteral("in stage %1: %2").arg(stageName(stage), wrong.join(u", "));
    }

    QString check(const Snapshot &b, const Snapshot &a)
    {
        // The first broken rule is the one reported. The windows and the closing screen come
        // first, because the games' checks are skipped once the program has ended.
        if (QString broken = checkWindows(b, a); !broken.isEmpty())
            return broken;
        if (QString broken = checkClosing(b, a); !broken.isEmpty())
            return broken;
        if (a.ends > b.ends)
            return {}; // the windows of an ended program are not checked further
        // Being loaded is what counts, not being visible: a game whose window is closed but loaded
        // must still agree with its screen.
        if (sint_ && sint_->form.isLoaded()) {
            if (QString broken = checkWordGame(b, a); !broken.isEmpty())
                return QStringLiteral("word game: ") + broken;
        }
        if (memory_ && memory_->form.isLoaded()) {
            if (QString broken = checkMemory(b, a); !broken.isEmpty())
                return QStringLiteral("memory: ") + broken;
        }
        return {};
    }

    bool shownAndExists(Role role) const
    {
        // Asks for a window that exists already, so the check itself does not create one.
        const Form *f = program().existingForm(role);
        return f && f->isVisible();
    }

    QString checkWindows(const Snapshot &, const Snapshot &a) const
    {
        if (a.ends > 0)
            return {};
        if (a.gamesShown > 1)
            return QStringLiteral("%1 games are shown").arg(a.gamesShown);
        // By now the event has settled, and accessKey() has waited for its delayed click, so a
        // button that is still down has lost its release.
        for (const QAbstractButton *b : buttons_)
            if (b->isDown())
                return QStringLiteral("%1 stays pressed").arg(nameOf(b));
        // The main window is enabled exactly while no game is shown; the two values being equal
        // means that both or neither hold.
        if (a.mainEnabled == (a.gamesShown > 0))
            return QStringLiteral("main window %1 while %2 game is shown")
                .arg(a.mainEnabled ? "enabled" : "disabled", a.gamesShown > 0 ? "a" : "no");
        if (a.gamesShown == 0 && !shownAndExists(Role::ChoiceScreen) && !shownAndExists(Role::WelcomeScreen))
            return QStringLiteral("no game, no choice screen and no welcome screen: the child has no way on");
        return {};
    }

    QString checkClosing(const Snapshot &b, const Snapshot &a) const
    {
        // The closing tick is the one given when the count already stands at LastTick, so the
        // program ends with tick number LastTick + 1.
        const bool lastTick = kind_ == Tick && b.ticks == closing::LastTick;
        // The state before the event decides, since closing may have changed it by now.
        const bool closedByUser = kind_ == CloseMain && b.mainEnabled;
        if (a.ends > b.ends) {
            // The counter belongs to this one program, so more than 1 means that its end was
            // announced repeatedly.
            if (a.ends != 1)
                return QStringLiteral("the program ended %1 times").arg(a.ends);
            if (!lastTick && !closedByUser)
                return QStringLiteral("the program ended at closing-screen tick %1").arg(b.ticks);
            // The count itself is not to be seen once the program has ended; the bar that
            // showed it goes.
            if (lastTick && (info_->isVisible() || !progressBar1_->isHidden() || timer1_->isActive()))
                return QStringLiteral(
                    "the last tick left the closing screen shown, its bar shown or ticking");
            return {};
        }
        // The other direction of the rule: both events that must end the program did so, or this
        // point reports it.
        if (lastTick)
            return QStringLiteral("the tick after the last did not end the program");
        if (closedByUser)
            return QStringLiteral("closing the enabled main window did not end the program");
        if (!info_)
            return {};
        // Right after a tick the bar shows the screen's own count, which must be the monkey's.
        if (kind_ == Tick && a.ticks > b.ticks) {
            // Compared first with the count before the tick and then with the count after it, so
            // that a bar that runs backwards gets a message of its own.
            const int count = progressBar1_->value();
            if (count < b.ticks)
                return QStringLiteral("the closing screen's count went back from %1 to %2")
                    .arg(b.ticks)
                    .arg(count);
            if (count != a.ticks)
                return QStringLiteral("tick %1 left the closing screen's count at %2")
                    .arg(a.ticks)
                    .arg(count);
        }
        // The timer runs exactly as long as the closing screen is loaded. A timer that outlives
        // the screen or is missing under a loaded one fails here.
        if (timer1_->isActive() != a.infoLoaded)
            return QStringLiteral("Timer1 %1 with the closing screen %2")
                .arg(timer1_->isActive() ? "runs" : "stopped", a.infoLoaded ? "loaded" : "not loaded");
        return {};
    }
    QString checkWordGame(const Snapshot &b, const Snapshot &a)
    {
        const WordGame &w = *sint_;
        // One element is the row before it is built and 26 the complete alphabet; anything between
        // is a row built by halves.
        if (w.letters.size() != 1 && w.letters.size() != 26)
            return QStringLiteral("the letter row has %1 elements").arg(w.letters.size());
        if (QString wrong = screenOtherThanTurn(); !wrong.isEmpty())
            return wrong;
        // Carefulness belongs to one word and ends with it; the next word draws for it again
        // below.
        if (a.word != Stage::Spelling)
            careful_ = false;
        if (a.sintVisible && !b.sintVisible && a.word != Stage::Start)
            return QStringLiteral("opened in stage %1").arg(stageName(a.word));
        // Every letter click rebuilds the box from the turn's answer.
        if (!wordClicks_.empty() && wordClicks_.back() >= 0 && w.txtnaam->text() != wordTurn().answer())
            return QStringLiteral("after the letter clicks the box reads \"%1\", not the answer \"%2\"")
                .arg(w.txtnaam->text(), wordTurn().answer());

        // Used as an index while spelling and after the judgement. screenOtherThanTurn() has
        // already made sure that exactly one picture is shown then, so it is not -1 there.
        int picture = -1;
        for (const QWidget *p : w.imgbeeld)
            if (shown(p))
                picture = indexOf(p);
        switch (a.word) {
        case Stage::Choosing:
            if (!w.txtnaam->text().isEmpty() || !w.txtnaam->isEnabled())
                return QStringLiteral("choosing with the box \"%1\", %2")
                    .arg(w.txtnaam->text(), w.txtnaam->isEnabled() ? "enabled" : "disabled");
            break;
        case Stage::Spelling:
            // The number button with the same index as the picture carries the word in its tag, so
            // picture, word and number must all come from one row.
            if (w.lblnaam->text() != w.numbers[std::size_t(picture)]->tag())
                return QStringLiteral("picture %1 with the word \"%2\"").arg(picture).arg(w.lblnaam->text());
            if (!w.txtnaam->isEnabled())
                return QStringLiteral("spelling in a disabled box");
            for (const QWidget *letter : w.letters) {
                const QString text = qobject_cast<const QAbstractButton *>(letter)->text();
                // Element 0 must read "a", element 1 "b" and so on up to "z".
                if (text != QChar(char16_t(u'a' + indexOf(letter))))
                    return QStringLiteral("letter %1 reads \"%2\"").arg(indexOf(letter)).arg(text);
            }
            // Tested just at the event that brings the word, since a later click or Tab may move
            // the focus away.
            if (b.word != Stage::Spelling && w.form.client()->focusWidget() != w.txtnaam)
                return QStringLiteral("a new word without the focus in the box (it is on %1)")
                    .arg(nameOf(w.form.client()->focusWidget()));
            // Some words the child copies carefully, most not.
            if (b.word != Stage::Spelling)
                careful_ = chance(0.3);
            break;
        case Stage::Judged: {
            if (w.lblnaam->text() != w.numbers[std::size_t(picture)]->tag())
                return QStringLiteral("picture %1 with the word \"%2\"").arg(picture).arg(w.lblnaam->text());
            const QString answer = w.txtnaam->text();
            if (w.txtnaam->isEnabled())
                return QStringLiteral("judged with the box still enabled");
            // Blanks around the answer must be gone by the time it is judged; blanks inside it may
            // stay and make it wrong.
            if (answer.startsWith(u' ') || answer.endsWith(u' '))
                return QStringLiteral("judged answer \"%1\" keeps its outer blanks").arg(answer);
            // The comparison is exact, capitals included: "Boot" for "boot" must show the twigs.
            const bool right = answer == w.lblnaam->text();
            if (shown(w.imgbeloning) != right)
                return QStringLiteral("\"%1\" for \"%2\" shows the %3")
                    .arg(answer, w.lblnaam->text(), shown(w.imgbeloning) ? "presents" : "twigs");
            // Counts the moment of the judgement, so events that happen while the result stays on
            // the screen do not count it again.
            if (b.word == Stage::Spelling) {
                ++judged_;
                rightAnswers_ += right;
            }
            break;
        }
        default:
            break;
        }
        return {};
    }

    QString checkMemory(const Snapshot &b, const Snapshot &a)
    {
        const MemoryGame &w = *memory_;
        const memory::Game &g = memoryGame();
        // How many random numbers this event used. The rest of the check hangs on it: none means
        // that play went on, one deal's worth means new cards, and anything else is an error.
        const qint64 drawn = a.draws - b.draws;
        if (drawn % memory::DrawsPerDeal != 0 || drawn > memory::DrawsPerDeal)
            return QStringLiteral("%1 random draws in one event").arg(drawn);
        const bool dealt = drawn == memory::DrawsPerDeal;
        // Opening means going from hidden to shown, which must bring fresh cards even if an old
        // game was left unfinished.
        const bool opened = a.memVisible && !b.memVisible;
        if (opened && !dealt)
            return QStringLiteral("opened without a new deal");

        if (dealt) {
            ++deals_;
            // Apart from opening, a deal is allowed when the window was already shown and no game
            // was running.
            if (!opened && (!b.memVisible || b.running))
                return QStringLiteral("a new deal %1")
                    .arg(b.memVisible ? "in the middle of a game" : "while hidden");
            // The cards lie as the shuffle and deal place them with this event's draws.
            const auto faces = facesDealtBy(random_->drawnSince(b.draws));
            for (int i = 0; i < memory::CardCount; ++i)
                if (g.faceOf(i) != faces[std::size_t(i)])
                    return QStringLiteral("card %1 dealt face %2, the draws give %3")
                        .arg(i)
                        .arg(g.faceOf(i))
                        .arg(faces[std::size_t(i)]);
            if (!a.running)
                return QStringLiteral("a deal left the game not running");
            // A fresh game starts from zero turns with every pair still to be found.
            if (a.turns != 0 || a.pairsLeft != memory::FaceCount)
                return QStringLiteral("a deal left %1 turns and %2 pairs").arg(a.turns).arg(a.pairsLeft);
        } else {
            if (a.running && !b.running)
                return QStringLiteral("a game started without a deal");
            // Only presses on cards move the game on, at most a turn each; and only a press or the
            // end of its time turns a shown miss down.
            const auto presses = qint16(cardClicks_.size());
            // A double click may give two presses, so from 5 turns the counter may stand at 5, 6
            // or 7 afterwards. The sum is worked out as int and does not wrap.
            if (a.turns < b.turns || (a.turns > b.turns + presses && b.turns < 32767))
                return QStringLiteral("%1 card presses took the counter from %2 to %3")
                    .arg(presses)
                    .arg(b.turns)
                    .arg(a.turns);
            // Pairs left may go down but not up within a game, and by one per press at most.
            if (a.pairsLeft > b.pairsLeft || b.pairsLeft - a.pairsLeft > presses)
                return QStringLiteral("%1 card presses took the pairs left from %2 to %3")
                    .arg(presses)
                    .arg(b.pairsLeft)
                    .arg(a.pairsLeft);
            // A tick that the clock refused does not excuse a miss that turned down.
            const bool missTime = kind_ == MissTime && !event_.endsWith(QLatin1String("not taken"));
            if (missTime && !b.showingMiss)
                return QStringLiteral("the time of a miss ran with no miss shown");
            // A game that has stopped is exempt, since its end may clear the miss without a press.
            if (b.showingMiss && !a.showingMiss && !missTime && presses == 0 && a.running)
                return QStringLiteral("a shown miss turned down with no press and no time");
            // Counted on the way from running to stopped, so a won game that stays on the screen
            // counts once.
            if (b.running && !a.running && a.pairsLeft == 0)
                ++won_;
        }

        // What the child sees against the game.
        if (a.running != g.isRunning())
            return QStringLiteral("\"Nieuw spel\" %1 with the game %2")
                .arg(a.running ? "disabled" : "enabled", g.isRunning() ? "running" : "stopped");
        if (w.lblGuesses->text() != QString::number(g.turns()))
            return QStringLiteral("the counter reads %1, the game counted %2 turns")
                .arg(w.lblGuesses->text())
                .arg(g.turns());
        if (QString card = cardShowingOtherThan(g); !card.isEmpty())
            return card;
        // The ampersand marks the access key and is part of the button's text. The button must
        // read like this during a game and differently outside one.
        if (g.isRunning() != (w.cmdExit->text() == QLatin1String("&Stop")))
            return QStringLiteral("the second button reads %1").arg(w.cmdExit->text());
        if (g.pairsLeft() == 0 && g.isRunning())
            return QStringLiteral("every pair found and the game runs on");
        // The timer and the shown miss go together: a miss without its timer would stay up, and a
        // timer without a miss would have nothing to turn down.
        if (missClock_.isRunning(w.form) != g.isShowingMiss())
            return QStringLiteral("the time of a miss %1").arg(g.isShowingMiss() ? "does not run" : "runs");
        int found = 0, up = 0;
        for (int i = 0; i < memory::CardCount; ++i) {
            found += g.card(i) == memory::Card::Found;
            up += g.card(i) == memory::Card::Up;
            if (w.imgHidden[std::size_t(i)]->isHidden())
                return QStringLiteral("card %1 is hidden").arg(i);
        }
        // With 3 pairs found, 6 cards must be marked as found. No more than two others may be up,
        // and exactly two while a miss is shown.
        if (found != 2 * (memory::FaceCount - g.pairsLeft()) || up > 2 || (g.isShowingMiss() && up != 2))
            return QStringLiteral("%1 cards found, %2 up, %3 pairs left%4")
                .arg(found)
                .arg(up)
                .arg(g.pairsLeft())
                .arg(g.isShowingMiss() ? ", a miss shown" : "");
        return {};
    }

    // The first card that does not show what the game says it should, or an empty text.
    QString cardShowingOtherThan(const memory::Game &g) const
    {
        const MemoryGame &w = *memory_;
        for (int i = 0; i < memory::CardCount; ++i) {
            const catalogue::Picture &shows = w.imgHidden[std::size_t(i)]->picture();
            // A card lying face down must show the back. One that is up or found must show the
            // picture of its face, taken from the row of faces by face number.
            if (g.card(i) == memory::Card::Down) {
                if (shows != w.imgBack->picture())
                    return QStringLiteral("card %1 showing %2, not lying face down").arg(i).arg(shows.name());
            } else if (shows != w.imgChoice[std::size_t(g.faceOf(i))]->picture()) {
                return QStringLiteral("card %1 showing %2, not face %3")
                    .arg(i)
                    .arg(shows.name())
                    .arg(g.faceOf(i));
            }
        }
        return {};
    }

    quint64 seed_;
    // The one source of all the monkey's choices and of the seeds for the programs. An additional
    // draw anywhere shifts everything after it, so known seeds then give other runs.
    std::mt19937_64 events_;
    // SINT_MONKEY_TRACE=n lists every event from number n on.
    const bool trace_ = qEnvironmentVariableIsSet("SINT_MONKEY_TRACE");
    // A value that is no number reads as 0 and lists the run from its first event.
    const qint64 traceFrom_ = qEnvironmentVariable("SINT_MONKEY_TRACE").toLongLong();
    support::ClosingClock clock_;
    support::MissClock missClock_;
    HoldUpdates hold_;
    // SINT_MONKEY_PAINT_EVERY=1 paints after every event.
    const qint64 paintEvery_ = qEnvironmentVariableIsSet("SINT_MONKEY_PAINT_EVERY")
                                   ? std::max(1, qEnvironmentVariableIntValue("SINT_MONKEY_PAINT_EVERY"))
                                   : 64;
    // Declared before the two page objects, which are therefore destroyed first, the same order
    // that startProgram() keeps by hand.
    std::unique_ptr<support::StartedProgram> p_;
    SeededRandom *random_ = nullptr;
    Form *main_ = nullptr;
    QMainWindow *mainWindow_ = nullptr;
    QMdiArea *mdiArea_ = nullptr;
    QMenu *aftrek_ = nullptr;
    QAction *aftrek2_ = nullptr;
    std::unique_ptr<WordGame> sint_;
    std::unique_ptr<MemoryGame> memory_;
    Form *info_ = nullptr;
    QTimer *timer1_ = nullptr;
    controls::ProgressBar *progressBar1_ = nullptr;
    bool lettersObserved_ = false;
    qsizetype windowsSeen_ = -1;
    QList<QAbstractButton *> buttons_;

    qint64 number_ = 0;
    QString event_;
    // Filled by signal connections during act() and settle(), and emptied before each event.
    std::vector<int> cardClicks_;
    std::vector<int> wordClicks_;
    bool careful_ = false;
    // Ticks given to the closing screen since it was loaded.
    qint32 ticks_ = 0;

    std::array<qint64, Kinds> kindCounts_{};
    int programs_ = 0;
    qint64 ticksTotal_ = 0;
    qint64 deals_ = 0;
    qint64 judged_ = 0;
    qint64 rightAnswers_ = 0;
    qint64 won_ = 0;
};

QList<quint64> seeds()
{
    // Blanks around a number are allowed, so "1, 2" gives 1 and 2. An entry that is no number
    // becomes seed 0.
    QList<quint64> list;
    for (const QString &s : qEnvironmentVariable("SINT_MONKEY_SEEDS").split(u',', Qt::SkipEmptyParts))
        list << s.trimmed().toULongLong();
    if (list.isEmpty())
        list = QList<quint64>(std::begin(DefaultSeeds), std::end(DefaultSeeds));
    return list;
}

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The application is set up before the message filter goes in, so messages from the setup
        // still appear unfiltered.
        support::setUpApplication();
        previousHandler = qInstallMessageHandler(quietHandler);
    }
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

    void randomEventsKeepTheRules_data()
    {
        // Each seed is a row of its own, so one failing seed does not keep the others from
        // running.
        QTest::addColumn<quint64>("seed");
        for (quint64 seed : seeds())
            QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed;
    }
    void randomEventsKeepTheRules()
    {
        QFETCH(quint64, seed);
        bool ok = false;
        // ok tells a real number from an unset or unreadable variable; in both of these cases the
        // default applies.
        qint64 events = qEnvironmentVariable("SINT_MONKEY_EVENTS").toLongLong(&ok);
        if (!ok || events <= 0)
            events = DefaultEvents;
        QElapsedTimer clock;
        // The time includes starting the first program, which the monkey does in its constructor.
        clock.start();
        Monkey monkey(seed);
        const QString broken = monkey.run(events);
        // Printed for a failed run too, and before QFAIL, which leaves the function. The number of
        // events is the number asked for, even when a broken rule stopped the run earlier.
        qInfo("%s", qPrintable(
                        QStringLiteral("seed %1: %2 events in %3 ms; %4 programs, %5 ticks; %6 memory deals, "
                                       "%7 games won; %8 answers judged, %9 right%10")
                            .arg(seed)
                            .arg(events)
                            .arg(clock.elapsed())
                            .arg(monkey.programs())
                            .arg(monkey.ticks())
                            .arg(monkey.memoryGames())
                            .arg(monkey.won())
                            .arg(monkey.judged())
                            .arg(monkey.rightAnswers())
                            .arg(broken.isEmpty() ? "" : ", then a rule broke")));
        qInfo("  %s", qPrintable(monkey.kindCounts()));
        if (!broken.isEmpty())
            QFAIL(qPrintable(broken));
    }
};

QTEST_MAIN(TestMonkey)
#include "program_monkey.moc"
