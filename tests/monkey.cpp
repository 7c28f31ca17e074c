// A monkey on the real program objects: seeded random clicks, keys, menu choices, activations and
// closing-screen ticks, with the program's rules checked after every event. A failure names the
// seed and the event number; the same seed replays the same run.
//
// Longer runs: SINT_MONKEY_EVENTS=1000000 SINT_MONKEY_SEEDS=1,2 tests/monkey
// The events leading to a failure: SINT_MONKEY_TRACE=<first event to list> (on standard error)
// Painting after every event instead of every 64th: SINT_MONKEY_PAINT_EVERY=1
#include "frminfo.h"
#include "frmmecenaat1.h"
#include "frmmemory.h"
#include "frmsint.h"
#include "frmsplash.h"
#include "mdiform2.h"
#include "monkey_support.h"
#include "support.h"

#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <array>
#include <cstdio>
#include <random>

using reliability::SeededRandom;

namespace {

// Counts events, not programs: a run that sees several programs end and start again still stops
// after this many. The value is used when SINT_MONKEY_EVENTS is missing, not a whole number, or
// not above zero.
constexpr qint64 DefaultEvents = 20000;
constexpr quint64 DefaultSeeds[] = {1, 2, 3};

// QTest warns about every click that no widget takes (labels, backgrounds, disabled windows) and
// the offscreen platform about raising windows; for a monkey those are normal.
QtMessageHandler previousHandler = nullptr;
// Matches on the message text alone, whatever its type, so a matching warning from any source is
// dropped. All other messages go on to the handler that was installed before this one.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("not accepted by receiving widget")) ||
        message.startsWith(QLatin1String("This plugin does not support")))
        return;
    previousHandler(type, context, message);
}

// Names a widget for the event and failure texts: the object name, or the class name when that is
// empty, followed by the "index" property in brackets if there is one. An element of a control
// array with index 3 thus ends in "(3)". A null pointer is allowed and gives "nothing".
QString nameOf(const QObject *o)
{
    if (!o)
        return QStringLiteral("nothing");
    const QVariant index = o->property("index");
    QString name =
        o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
    if (index.isValid())
        name += QStringLiteral("(%1)").arg(index.toInt());
    return name;
}

// The four states of the word game's screen, told by which controls are visible.
enum class WordState { Start, Choosing, Spelling, Judged, None };

const char *wordStateName(WordState s)
{
    switch (s) {
    case WordState::Start:
        return "Start";
    case WordState::Choosing:
        return "Choosing";
    case WordState::Spelling:
        return "Spelling";
    case WordState::Judged:
        return "Judged";
    case WordState::None:
        break;
    }
    // Reached for None, which stands for a mixture of visible controls that fits no state, and
    // also for a word game that is not loaded.
    return "none of the four";
}

// What the checks compare from one event to the next.
struct Snapshot {
    // Copied from the StartedProgram, so it begins again with each new program. The defaults of
    // the other fields also serve as the values for a window that is not loaded.
    int ends = 0;
    bool mainEnabled = true;
    bool sintVisible = false;
    bool memVisible = false;
    // The closing screen.
    bool infoLoaded = false;
    qint32 ticks = 0;
    // The memory game.
    bool memLoaded = false;
    bool running = false;
    // 1 while the next card clicked is the first of a turn, 2 while one card lies open and its
    // partner is awaited. pick1 is meaningful only in state 2, and the checks compare it only
    // then.
    qint16 pickState = 0;
    qint16 pick1 = 0;
    qint16 guesses = 0;
    qint16 pairsLeft = 0;
    // The face under each card, 0 to 7, or -1 once the card's pair has been found.
    std::array<qint16, 16> face{};
    // A running total of the random numbers drawn by the program. The difference between two
    // snapshots tells whether an event dealt new cards.
    qint64 draws = 0;
    // The word game.
    WordState word = WordState::None;
};

class Monkey {
public:
    // The same seed feeds events_, from which both the event choices and the seed of each
    // program's own random source are drawn. The filters are installed before the first program
    // starts, so that they already see the events of its first windows.
    explicit Monkey(quint64 seed)
        : seed_(seed)
        , events_(seed)
    {
        qApp->installEventFilter(&mute_);
        qApp->installEventFilter(&hold_);
        startProgram();
    }
    // Only the filters are taken off by hand. The program itself goes with p_, which is declared
    // after mute_ and hold_ and so is destroyed while both still exist.
    ~Monkey()
    {
        qApp->removeEventFilter(&hold_);
        qApp->removeEventFilter(&mute_);
    }

    // Runs count events; the first broken rule, or an empty text.
    QString run(qint64 count)
    {
        // number_ is a member rather than a local because settle() uses it to decide when to
        // paint. It keeps counting across program restarts, so the number in a failure is the
        // position in the whole run.
        for (number_ = 1; number_ <= count; ++number_) {
            // Taking the snapshot also looks up new windows and connects to their signals, so the
            // clicks of the coming event are recorded. The click lists are emptied only after that
            // and filled while act() and settle() run.
            const Snapshot before = snapshot();
            cardClicks_.clear();
            wordClicks_.clear();
            event_.clear();
            act(before);
            // The event's consequences have to be finished before the second snapshot, or the
            // check would compare a half-done state.
            settle();
            if (trace_ && number_ >= traceFrom_)
                std::fprintf(stderr, "%lld: %s\n", static_cast<long long>(number_), qPrintable(event_));
            // The check has effects of its own: it updates the mirror of the entered letters, the
            // dealt faces and the totals, and may draw from events_. It must therefore run exactly
            // once per event.
            QString broken = check(before, snapshot());
            // The event text and the rule go into the last arg() together. Both are then replaced
            // in one pass, so a percent sign with a digit inside the event text is not taken for a
            // placeholder.
            if (!broken.isEmpty())
                return QStringLiteral("seed %1, event %2 (%3): %4")
                    .arg(seed_)
                    .arg(number_)
                    .arg(event_, broken);
            // Restarting waits until the check is done, because checkClosing() still looks at the
            // closing screen of the program that ended. The next round then takes its "before"
            // snapshot from the new program.
            if (program().hasEnded())
                startProgram();
        }
        return {};
    }

    // How many events of each kind, for the summary.
    QString kindCounts() const
    {
        // The order must match enum Kind, since the same number indexes the names and the counts.
        // A new kind needs its name at the same place here.
        static constexpr std::array<const char *, Kinds> names{
            "clicks",     "double clicks", "point clicks", "menu",  "window list", "Ctrl+S",     "typed",
            "focus keys", "access keys",   "activations",  "ticks", "main closes", "game closes"};
        QStringList parts;
        for (int k = 0; k < Kinds; ++k)
            parts << QStringLiteral("%1 %2").arg(kindCounts_[k]).arg(QLatin1String(names[k]));
        return parts.join(QStringLiteral(", "));
    }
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
        // The old program is destroyed, and its posted events and deferred deletes are worked off,
        // before the next one is built, so the two never exist side by side. With p_ empty,
        // settle() leaves the main window alone.
        p_.reset();
        settle();
        p_ = std::make_unique<support::StartedProgram>();
        // Each program gets a fresh random source whose seed is the next number from events_. The
        // second program of a run therefore deals differently from the first, yet the same on
        // every replay.
        random_ = new SeededRandom(events_());
        // Ownership passes to the program here. random_ stays behind as a plain pointer for
        // reading the number of draws and is valid only as long as this program lives.
        p_->program->setRandom(std::unique_ptr<RandomSource>(random_));
        // These pointers referred to windows of the program just destroyed. Empty pointers make
        // findWindows() search again, and connect again, for the new program.
        sint_ = nullptr;
        memory_ = nullptr;
        info_ = nullptr;
        // No window count can be negative, so the next findWindows() is certain to rebuild the
        // list of buttons.
        windowsSeen_ = -1;
        buttons_.clear();
        lettersObserved_ = false;
        strnaam_.clear();
        dealt_ = {};
        ++programs_;
        settle();
    }

    Program &program() const { return *p_->program; }
    MDIForm2 &main() const { return program().mdiForm2(); }

    // The windows are looked up, never created: referring to one creates it.
    void findWindows()
    {
        // The top-level widgets are searched only while a game window is still unknown. The
        // accessor is called once a widget with the right object name exists, so the lookup itself
        // does not bring a window into being.
        if (!sint_ || !memory_) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (!sint_ && w->objectName() == QLatin1String("frmsint"))
                    observeWordGame(program().frmsint());
                if (!memory_ && w->objectName() == QLatin1String("frmMemory"))
                    observeMemory(program().frmMemory());
            }
        }
        if (!info_) {
            // The closing screen lives inside the MDI area, not at top level, and is recognised by
            // the "formName" property of its subwindow.
            for (QMdiSubWindow *sub : main().mdiArea()->subWindowList())
                if (sub->property("formName").toString() == QLatin1String("frminfo"))
                    info_ = &program().frminfo();
        }
        // The letter row has one element at first and 26 once it has been filled, so the
        // connections wait for the full row. The flag keeps a letter from being connected twice,
        // which would record every click double.
        if (sint_ && !lettersObserved_ && sint_->cmdCHR.count() == 26) {
            lettersObserved_ = true;
            for (const auto &[i, letter] : sint_->cmdCHR.items())
                QObject::connect(letter, &QAbstractButton::clicked, [this, i] { wordClicks_.push_back(i); });
        }
        // Windows and letter buttons are only ever added: count them to know when to look again.
        const qsizetype windows = main().mdiArea()->subWindowList().size() + (sint_ ? 100 : 0) +
                                  (memory_ ? 1000 : 0) + (lettersObserved_ ? 10000 : 0);
        // The weights 100, 1000 and 10000 keep the parts of the sum apart as long as there are
        // fewer than 100 subwindows. With 5 subwindows, the word game and its full letter row the
        // sum is 5 + 100 + 10000 = 10105; when the memory game appears it becomes 11105 and the
        // list is collected anew.
        if (windows != windowsSeen_) {
            windowsSeen_ = windows;
            // The list exists for the rule that no button stays pressed, which goes through it
            // after every event. Collecting it only on a change saves a search of all widgets each
            // time.
            buttons_ = main().mainWindow()->findChildren<QAbstractButton *>();
            if (sint_)
                buttons_ += sint_->client()->findChildren<QAbstractButton *>();
            if (memory_)
                buttons_ += memory_->client()->findChildren<QAbstractButton *>();
        }
    }

    void observeWordGame(Frmsint &w)
    {
        sint_ = &w;
        // -1 marks the start button among the letter indices 0 to 25, so one list keeps the order
        // in which the button and the letters were clicked.
        QObject::connect(w.cmdkies, &QAbstractButton::clicked, [this] { wordClicks_.push_back(-1); });
    }

    void observeMemory(FrmMemory &w)
    {
        memory_ = &w;
        // Recording the clicked signal rather than the mouse events means that checkMemory()
        // replays what the cards themselves took for clicks, in their order, including several
        // within one event.
        for (const auto &[i, card] : w.imgHidden.items())
            QObject::connect(card, &controls::PictureControl::clicked,
                             [this, i] { cardClicks_.push_back(i); });
    }

    // What happens between two user events: activations, focus, deferred deletes. Painting is
    // what costs most here and is not what the rules are about: the windows' update requests,
    // those of repaints asked for at once included, are held back and sent every few events, so
    // that each paint covers the damage of several events, as on a busy machine.
    void settle()
    {
        // Handles what is waiting at this moment and returns. Timers that are not yet due stay
        // pending, which is why accessKey() does its own waiting.
        QCoreApplication::processEvents();
        // A window manager gives the focus back to the main window when the active game window
        // goes away; the offscreen platform leaves no window active.
        if (!QApplication::activeWindow() && p_ && main().mainWindow()->isVisible()) {
            // Without an active window keyboardTarget() would find nothing, and the key events
            // would come to nothing until some other event activated a window. The second round of
            // processEvents() delivers the focus changes this causes.
            main().mainWindow()->activateWindow();
            QCoreApplication::processEvents();
        }
        // processEvents() called outside a running event loop does not carry out deleteLater(), so
        // the deferred deletes are sent by name. Otherwise they would pile up over the whole run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // number_ is 0 while the first program starts, so that start is painted too. With the
        // default of 64 the next paints come at events 64, 128 and so on.
        if (number_ % paintEvery_ == 0)
            paint();
    }

    void paint()
    {
        // The filter sees sent events as well as posted ones, so it has to be opened for the
        // requests sent here. It is closed again at once, and sendEvent() returns only after the
        // event is handled, so an event on the stack will do.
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
            // Returning true swallows the event. Only widgets are held back; update requests to
            // other objects pass.
            return event->type() == QEvent::UpdateRequest && !open && watched->isWidgetType();
        }
    };

    // --- Events

    enum Kind {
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
        CloseMain,
        CloseGame,
        // Not an event but the number of kinds. It sizes the arrays for names, weights and counts,
        // so it has to stay last.
        Kinds
    };
    // Kept after act() because checkClosing() must know whether the event was a tick or a closing
    // of the main window.
    Kind kind_ = Click;

    // Gives 0 to n - 1, so it can serve directly as an index. n must be at least 1, as the
    // distribution is undefined for an empty range. Every call uses up numbers from events_: an
    // added or removed draw changes all later events of a seed.
    int uniform(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(events_)); }
    bool chance(double p) { return std::bernoulli_distribution(p)(events_); }

    // The main window is always in the list, disabled or not, so the list is never empty and
    // random points also land on a main window that a game has disabled.
    QList<QWidget *> shownWindows() const
    {
        QList<QWidget *> shown{main().mainWindow()};
        if (sint_ && sint_->isVisible())
            shown << sint_->client();
        if (memory_ && memory_->isVisible())
            shown << memory_->client();
        return shown;
    }

    // Buttons, cards, letters and pictures a child could click now.
    QList<QWidget *> clickTargets() const
    {
        QList<QWidget *> targets;
        auto collect = [&](QWidget *client) {
            for (QWidget *w : client->findChildren<QWidget *>()) {
                // Disabled controls are left out because a click on them is wasted here. The point
                // clicks still reach them, so that they are tried as well.
                if ((qobject_cast<QAbstractButton *>(w) || qobject_cast<controls::PictureControl *>(w)) &&
                    w->isVisible() && w->isEnabled())
                    targets << w;
            }
        };
        // While a game keeps the main window disabled its subwindows offer nothing to click, and
        // only the controls of the game window are collected.
        if (main().isEnabled()) {
            for (QMdiSubWindow *sub : main().mdiArea()->subWindowList())
                if (sub->isVisible())
                    collect(sub);
        }
        if (sint_ && sint_->isVisible())
            collect(sint_->client());
        if (memory_ && memory_->isVisible())
            collect(memory_->client());
        return targets;
    }

    // The mouse lands on whatever lies on top at that point.
    void clickAt(QWidget *window, QPoint at, bool twice)
    {
        QWidget *hit = window->childAt(at);
        // childAt() gives null where no child lies at the point; the click then goes to the
        // window's own background.
        if (!hit)
            hit = window;
        // The parents are searched too, since the widget hit may lie inside the menu bar. A press
        // there would open a popup menu that grabs mouse and keyboard, so menus are exercised
        // through their actions instead.
        for (QWidget *w = hit; w; w = w->parentWidget()) {
            if (qobject_cast<QMenuBar *>(w)) {
                event_ = QStringLiteral("click on the menu bar, left to the menu events");
                return;
            }
        }
        const QPoint local = hit->mapFrom(window, at);
        // The text is made before the click, because the click may delete the widget it names.
        event_ = QStringLiteral("%1 %2 at %3,%4")
                     .arg(twice ? "double click" : "click", nameOf(hit))
                     .arg(local.x())
                     .arg(local.y());
        QTest::mouseClick(hit, Qt::LeftButton, {}, local);
        // If the first click closed or hid the window there is nothing left to double-click, and
        // the event ends as a single click.
        if (!twice || !window->isVisible())
            return;
        // QTest's double click is the double-click event alone; a mouse sends press, release,
        // double click, release. The first click may have changed what lies under the mouse.
        hit = window->childAt(at);
        if (!hit)
            hit = window;
        const QPoint second = hit->mapFrom(window, at);
        // The double-click event may delete the widget, for instance by closing its window. The
        // guarded pointer turns null in that case and the release is dropped.
        QPointer<QWidget> target(hit);
        QTest::mouseDClick(hit, Qt::LeftButton, {}, second);
        if (target)
            QTest::mouseRelease(target, Qt::LeftButton, {}, second);
    }

    void clickTarget(bool twice)
    {
        // In the careful mood 95 of 100 clicks follow a purpose, otherwise 40. When there is no
        // purposeful target, the choice falls back to a random one from all clickable controls.
        QWidget *target = chance(careful_ ? 0.95 : 0.4) ? purposefulTarget() : nullptr;
        if (!target) {
            const QList<QWidget *> targets = clickTargets();
            if (targets.isEmpty()) {
                event_ = QStringLiteral("no target to click");
                return;
            }
            target = targets[uniform(int(targets.size()))];
        }
        QWidget *window = target->window();
        // Only the middle of the target is handed on. clickAt() looks up what lies there, so a
        // control covered by another is not clicked through its cover.
        clickAt(window, target->mapTo(window, target->rect().center()), twice);
    }

    // A child who copies the word letter by letter, or remembers where a card's partner lies,
    // so that right answers and whole memory games come up as well.
    QWidget *purposefulTarget()
    {
        if (sint_ && sint_->isVisible() && sint_->cmdcontrole->isVisible()) {
            // The next letter click rebuilds the box from the letters clicked so far, so the
            // child goes on from those, whatever was typed since.
            const QString word = sint_->lblnaam->text();
            // The box already holds the word, by clicks or by typing, so the next step is to have
            // it judged.
            if (sint_->txtnaam->text() == word)
                return sint_->cmdcontrole;
            // With the word "boom" and "bo" clicked so far, the next letter is the o, element 14
            // of the row. If the clicked letters are no longer a beginning of the word, no letter
            // click can mend that, so the function goes on and the click becomes random.
            if (word.startsWith(strnaam_) && strnaam_.size() < word.size()) {
                const QChar next = word.at(strnaam_.size());
                if (next >= u'a' && next <= u'z')
                    return sint_->cmdCHR[next.unicode() - u'a'];
            }
        }
        // A disabled cmdNew means that a game is running, the same sign that snapshot() uses.
        if (memory_ && memory_->isVisible() && !memory_->cmdNew->isEnabled()) {
            // The faces are read straight from the game, so this child never remembers wrongly:
            // when one card is open, its partner is always the card returned.
            const MemoryProbe m(*memory_);
            QList<int> choice;
            for (int i = 0; i < 16; ++i) {
                const qint16 face = m.cardFace(i);
                // Found cards have a negative face, and the open card itself would not count as a
                // second pick. Neither can move the game on, so both are passed over.
                if (face < 0 || (m.pickState() == 2 && i == m.pick(1)))
                    continue;
                if (m.pickState() == 2 && face == m.cardFace(m.pick(1)))
                    return memory_->imgHidden[i];
                choice << i;
            }
            // Reached with a choice when no card is open yet: any card not yet found will do as
            // the first of a turn.
            if (!choice.isEmpty())
                return memory_->imgHidden[choice[uniform(int(choice.size()))]];
        }
        return nullptr;
    }

    void pointClick()
    {
        const QList<QWidget *> shown = shownWindows();
        QWidget *window = shown[uniform(int(shown.size()))];
        // The point may fall on anything in the window, also on labels, gaps and disabled
        // controls. One in five of these clicks is a double click.
        clickAt(window, QPoint(uniform(window->width()), uniform(window->height())), chance(0.2));
    }

    // Where a real keyboard's keys go: the focus widget of the active window.
    static QWidget *keyboardTarget()
    {
        if (QWidget *w = QApplication::focusWidget())
            return w;
        // May be null when no window is active; the callers test for that and only note the event.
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
        // Of 100 keys, 60 are small letters, 8 capitals, 10 blanks and 22 editing keys. The
        // capitals and blanks produce answers that differ from the word only in case or in outer
        // blanks.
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
            // The cursor keys matter because later letters then land in the middle of the text
            // instead of at its end.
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
        // Space stands here twice to be drawn twice as often, in two of five cases, since it is
        // the key that presses a focused button.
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
        // Looks for a pressed button in whichever window is active at that moment, as the delayed
        // click may itself open or close windows. With no active window nothing counts as pressed.
        auto down = [] {
            const QWidget *window = QApplication::activeWindow();
            const QList<QAbstractButton *> buttons =
                window ? window->findChildren<QAbstractButton *>() : QList<QAbstractButton *>();
            return std::any_of(buttons.begin(), buttons.end(),
                               [](QAbstractButton *b) { return b->isDown(); });
        };
        // qWait() keeps the event loop running, so the button's timer can fire; a plain sleep
        // would never release it. After two seconds the loop gives up, and a button still down is
        // then reported by checkWindows().
        while (down() && waited.elapsed() < 2000)
            QTest::qWait(5);
    }

    void act(const Snapshot &now)
    {
        findWindows();
        const bool mainEnabled = main().isEnabled();
        // All three conditions are needed: the box can be hidden or disabled in a window that is
        // shown, and typing into it then would say nothing about the game.
        const bool typing =
            sint_ && sint_->isVisible() && sint_->txtnaam->isVisible() && sint_->txtnaam->isEnabled();
        const bool ticking = info_ && info_->Timer1->isActive();

        // Weights of the kinds that are possible now.
        std::array<double, Kinds> weight{};
        // The weights are relative, not per cent. With the main window enabled, no game shown and
        // the closing screen ticking, they add up to 92.01, so a plain click comes up in about 65
        // of 100 events. Kinds left at 0 are never drawn, which the cases below rely on.
        weight[Click] = 60;
        weight[DoubleClick] = 4;
        weight[PointClick] = 8;
        weight[Menu] = mainEnabled ? 2 : 0;
        weight[WindowList] = mainEnabled ? 2 : 0;
        weight[CtrlS] = 2;
        // A careful child hardly types, because typed text is lost at the next letter click and
        // would spoil the copy.
        weight[TypeKey] = typing ? (careful_ ? 1 : 12) : 0;
        weight[FocusKey] = 4;
        // Rare: each one that presses a button costs the 100 ms of its delayed click.
        weight[AccessKey] = memory_ && memory_->isVisible() ? 0.05 : 0;
        weight[Activate] = mainEnabled ? 2 : 0;
        // Enough ticks that the closing screen ends a program every few thousand events.
        weight[Tick] = ticking ? 8 : 0;
        // Closing the enabled main window ends the program: rarely, so that games get long.
        weight[CloseMain] = mainEnabled ? 0.01 : 1;
        weight[CloseGame] = (sint_ && sint_->isVisible()) || (memory_ && memory_->isVisible()) ? 1 : 0;
        // Built anew for each event, since the possible kinds change with the windows. A tick with
        // weight 8 of 92.01 comes about every 11.5 events, so the 151 ticks to the end take some
        // 1700 events under those conditions.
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
            main().aftrek2->trigger();
            break;
        case WindowList: {
            // The signal that a menu sends before it opens is given by hand, so whatever the
            // program does at that moment to its entries happens without a popup on the screen.
            emit main().aftrek->aboutToShow();
            QList<QAction *> entries = main().aftrek->actions();
            // Drops everything up to and including aftrek2. If aftrek2 is at index 3 the first
            // four actions go; if it were not in the menu, indexOf() would give -1 and nothing
            // would be dropped.
            entries.erase(entries.begin(), entries.begin() + entries.indexOf(main().aftrek2) + 1);
            // A separator or hidden entry cannot be chosen by a user. What remains may be empty,
            // and uniform() must not be called with 0, hence the test that follows.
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
            QList<QMdiSubWindow *> subs = main().mdiArea()->subWindowList();
            subs.removeIf([](QMdiSubWindow *s) { return !s->isVisible(); });
            QMdiSubWindow *sub = subs[uniform(int(subs.size()))];
            event_ = QStringLiteral("activate %1").arg(sub->property("formName").toString());
            main().mdiArea()->setActiveSubWindow(sub);
            break;
        }
        case Tick:
            event_ = QStringLiteral("closing-screen tick %1").arg(now.ticks + 1);
            // The handler is called directly instead of waiting for the timer, so the number of
            // ticks depends on the seed and not on how fast the machine is. The weight of this
            // kind ensures that info_ is set and its timer active.
            info_->Timer1_Timer();
            ++ticksTotal_;
            break;
        case CloseMain:
            event_ = QStringLiteral("close the main window (%1)").arg(mainEnabled ? "enabled" : "disabled");
            // close() also reaches a disabled window, which a click on its frame might not.
            // Whether the program ends is judged in checkClosing() by the state before the event.
            main().mainWindow()->close();
            break;
        case CloseGame: {
            // This kind is possible only with a game shown, so if it is not the word game it must
            // be the memory game, and memory_ is not null.
            QWidget *w = sint_ && sint_->isVisible() ? sint_->client() : memory_->client();
            event_ = QStringLiteral("close %1").arg(w->objectName());
            w->close();
            break;
        }
        case Kinds:
            break;
        }
    }

    // --- Checks

    Snapshot snapshot()
    {
        // A window created by the event just handled is found here, so the snapshot after the
        // event already includes it.
        findWindows();
        Snapshot s;
        s.ends = p_->ends;
        s.mainEnabled = main().isEnabled();
        s.sintVisible = sint_ && sint_->isVisible();
        s.memVisible = memory_ && memory_->isVisible();
        if (info_) {
            s.infoLoaded = info_->isLoaded();
            s.ticks = info_->Ticks;
        }
        if (memory_ && memory_->isLoaded()) {
            const MemoryProbe m(*memory_);
            s.memLoaded = true;
            // The start button is disabled exactly as long as a game runs, so it stands for the
            // running state. checkMemory() tests this against the text of the second button.
            s.running = !memory_->cmdNew->isEnabled();
            s.pickState = m.pickState();
            s.pick1 = m.pick(1);
            s.guesses = m.guessCount();
            s.pairsLeft = m.pairsLeft();
            for (int i = 0; i < 16; ++i)
                s.face[i] = m.cardFace(i);
        }
        s.draws = random_->draws();
        if (sint_ && sint_->isLoaded())
            s.word = wordState();
        return s;
    }

    // isHidden() asks only about the control itself. isVisible() would be false for every control
    // as soon as the window is hidden, and the state could not be told for a loaded but hidden
    // game.
    static bool shown(const QWidget *w) { return !w->isHidden(); }

    WordState wordState() const
    {
        const Frmsint &w = *sint_;
        // Counting instead of asking for "some" catches partial screens: 14 of 15 number buttons
        // or two pictures at once fit none of the states.
        int numbers = 0, pictures = 0, letters = 0;
        for (auto *b : w.numberButtons)
            numbers += shown(b);
        for (const auto &[i, picture] : w.imgbeeld.items())
            pictures += shown(picture);
        for (const auto &[i, letter] : w.cmdCHR.items())
            letters += shown(letter);
        const bool kies = shown(w.cmdkies), word = shown(w.lblnaam), box = shown(w.txtnaam);
        const bool check = shown(w.cmdcontrole), stop = shown(w.cmdstop);
        const int verdicts = shown(w.imgbeloning) + shown(w.imgstraf);
        const bool nothingOfATurn =
            pictures == 0 && !word && !box && letters == 0 && !check && !stop && verdicts == 0;
        // The four conditions exclude each other, so their order does not matter. Start and
        // Choosing differ only in the number buttons, none or all 15.
        if (kies && numbers == 0 && nothingOfATurn)
            return WordState::Start;
        if (kies && numbers == 15 && nothingOfATurn)
            return WordState::Choosing;
        if (!kies && numbers == 0 && pictures == 1 && word && box && letters == 26 && check && !stop &&
            verdicts == 0)
            return WordState::Spelling;
        if (kies && numbers == 0 && pictures == 1 && word && box && letters == 0 && !check && stop &&
            verdicts == 1)
            return WordState::Judged;
        return WordState::None;
    }

    QString check(const Snapshot &b, const Snapshot &a)
    {
        // The closing rules come before the test for an ended program, because they decide whether
        // it was allowed to end. Within a run the first broken rule is the only one reported.
        if (QString broken = checkWindows(b, a); !broken.isEmpty())
            return broken;
        if (QString broken = checkClosing(b, a); !broken.isEmpty())
            return broken;
        if (a.ends > b.ends)
            return {}; // the windows of an ended program are not checked further
        if (sint_ && sint_->isLoaded()) {
            if (QString broken = checkWordGame(b, a); !broken.isEmpty())
                return QStringLiteral("word game: ") + broken;
        }
        if (memory_ && memory_->isLoaded()) {
            if (QString broken = checkMemory(b, a); !broken.isEmpty())
                return QStringLiteral("memory: ") + broken;
        }
        return {};
    }

    QString checkWindows(const Snapshot &, const Snapshot &a) const
    {
        if (a.ends > 0)
            return {};
        if (a.sintVisible && a.memVisible)
            return QStringLiteral("both games are shown");
        for (const QAbstractButton *b : buttons_)
            if (b->isDown())
                return QStringLiteral("%1 stays pressed").arg(nameOf(b));
        // The main window must be enabled exactly when no game is shown. Equality of the two
        // values is the broken case: enabled with a game, or disabled without one.
        if (a.mainEnabled == (a.sintVisible || a.memVisible))
            return QStringLiteral("main window %1 while %2 game is shown")
                .arg(a.mainEnabled ? "enabled" : "disabled", a.sintVisible || a.memVisible ? "a" : "no");
        if (!a.sintVisible && !a.memVisible && !program().frmSplash().isVisible() &&
            !program().frmmecenaat1().isVisible())
            return QStringLiteral("no game, no choice screen and no welcome screen: the child has no way on");
        return {};
    }

    QString checkClosing(const Snapshot &b, const Snapshot &a) const
    {
        // The count before the event decides: at 150 the next tick is number 151, the one that has
        // to end the program. Earlier ticks must leave it running.
        const bool lastTick = kind_ == Tick && b.ticks == 150;
        const bool closedByUser = kind_ == CloseMain && b.mainEnabled;
        // An end needs one of the two permitted causes. Any other event that ends the program,
        // such as closing the disabled main window, breaks the rule.
        if (a.ends > b.ends) {
            if (a.ends != 1)
                return QStringLiteral("the program ended %1 times").arg(a.ends);
            if (!lastTick && !closedByUser)
                return QStringLiteral("the program ended at closing-screen tick %1").arg(b.ticks);
            // The last tick must also put the closing screen away: hidden, count back at 0 and
            // timer stopped.
            if (lastTick && (info_->isVisible() || info_->Ticks != 0 || info_->Timer1->isActive()))
                return QStringLiteral("the last tick left the closing screen shown, counting or ticking");
            return {};
        }
        // From here on the program did not end, so each of the two causes that should have ended
        // it is itself a broken rule.
        if (lastTick)
            return QStringLiteral("tick 151 did not end the program");
        if (closedByUser)
            return QStringLiteral("closing the enabled main window did not end the program");
        if (!info_)
            return {};
        // The return to 0 at the last tick does not get this far, as the program's end was handled
        // above.
        if (a.ticks < b.ticks)
            return QStringLiteral("the closing screen's count went back from %1 to %2")
                .arg(b.ticks)
                .arg(a.ticks);
        if (a.ticks > 150)
            return QStringLiteral("the count stands at %1 and the program runs on").arg(a.ticks);
        // The timer has to run as long as the form is loaded, shown or not, and stop when it is
        // unloaded.
        if (info_->Timer1->isActive() != a.infoLoaded)
            return QStringLiteral("Timer1 %1 with the closing screen %2")
                .arg(info_->Timer1->isActive() ? "runs" : "stopped", a.infoLoaded ? "loaded" : "not loaded");
        return {};
    }

    QString checkWordGame(const Snapshot &b, const Snapshot &a)
    {
        const Frmsint &w = *sint_;
        // The row is either unfilled, with its single first element, or complete. A number in
        // between means that loading stopped halfway.
        if (w.cmdCHR.count() != 1 && w.cmdCHR.count() != 26)
            return QStringLiteral("the letter row has %1 elements").arg(w.cmdCHR.count());
        if (a.word == WordState::None)
            return QStringLiteral("the screen is in none of its four states");
        // The careful mood belongs to one word and ends with it.
        if (a.word != WordState::Spelling)
            careful_ = false;
        // Only the event that makes the window visible is tested: the game has to open at its
        // beginning, whatever state it was in when last closed.
        if (a.sintVisible && !b.sintVisible && a.word != WordState::Start)
            return QStringLiteral("opened in state %1").arg(wordStateName(a.word));

        // The letters entered: the start button empties them, each letter click appends one, and
        // the box is rebuilt from them on every letter click.
        for (int click : wordClicks_) {
            if (click < 0)
                strnaam_.clear();
            else
                strnaam_ += QChar(char16_t(u'a' + click));
        }
        // The box is compared only if the last of these clicks was a letter. Typing in other
        // events may change the text freely in the meantime: after clicking a, typing x and
        // clicking b, the box must read "ab".
        if (!wordClicks_.empty() && wordClicks_.back() >= 0 && w.txtnaam->text() != strnaam_)
            return QStringLiteral("after the letter clicks the box reads \"%1\", not \"%2\"")
                .arg(w.txtnaam->text(), strnaam_);

        // Stays -1 when no picture is shown. The two states that use it as an index were
        // recognised by exactly one visible picture, so it is valid there.
        int picture = -1;
        for (const auto &[i, p] : w.imgbeeld.items())
            if (shown(p))
                picture = i;
        switch (a.word) {
        case WordState::Choosing:
            if (!w.txtnaam->text().isEmpty() || !w.txtnaam->isEnabled())
                return QStringLiteral("choosing with the box \"%1\", %2")
                    .arg(w.txtnaam->text(), w.txtnaam->isEnabled() ? "enabled" : "disabled");
            break;
        case WordState::Spelling:
            // The tag of the number button with the picture's index holds the word that belongs to
            // the picture; the label has to show just that word.
            if (w.lblnaam->text() != w.numberButtons[picture]->tag())
                return QStringLiteral("picture %1 with the word \"%2\"").arg(picture).arg(w.lblnaam->text());
            if (!w.txtnaam->isEnabled())
                return QStringLiteral("spelling in a disabled box");
            for (const auto &[i, letter] : w.cmdCHR.items())
                if (letter->text() != QChar(char16_t(u'a' + i)))
                    return QStringLiteral("letter %1 reads \"%2\"").arg(i).arg(letter->text());
            // Tested only in the event that starts the word, as the child may move the focus
            // later. The window's own focus widget is asked for, so the rule does not depend on
            // which window is active.
            if (b.word != WordState::Spelling && w.client()->focusWidget() != w.txtnaam)
                return QStringLiteral("a new word without the focus in the box (it is on %1)")
                    .arg(nameOf(w.client()->focusWidget()));
            // Some words the child copies carefully, most not.
            if (b.word != WordState::Spelling)
                careful_ = chance(0.3);
            break;
        case WordState::Judged: {
            if (w.lblnaam->text() != w.numberButtons[picture]->tag())
                return QStringLiteral("picture %1 with the word \"%2\"").arg(picture).arg(w.lblnaam->text());
            const QString answer = w.txtnaam->text();
            if (w.txtnaam->isEnabled())
                return QStringLiteral("judged with the box still enabled");
            if (answer.startsWith(u' ') || answer.endsWith(u' '))
                return QStringLiteral("judged answer \"%1\" keeps its outer blanks").arg(answer);
            // An exact comparison: with "boom" as the word, "Boom" counts as wrong. The outer
            // blanks must already be gone at this point, so a blank typed before or after the word
            // does no harm.
            const bool right = answer == w.lblnaam->text();
            // One verdict picture is visible in this state, so testing imgbeloning settles
            // imgstraf as well.
            if (shown(w.imgbeloning) != right)
                return QStringLiteral("\"%1\" for \"%2\" shows the %3")
                    .arg(answer, w.lblnaam->text(), shown(w.imgbeloning) ? "presents" : "twigs");
            // The judged screen stays up over many events; counting only the change from Spelling
            // counts each answer once.
            if (b.word == WordState::Spelling) {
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
        const FrmMemory &w = *memory_;
        // Both snapshots belong to the same program, since a run restarts only between events. The
        // difference is therefore what this one event drew.
        const qint64 drawn = a.draws - b.draws;
        // A deal of the 16 cards takes 15 draws, and nothing else may draw. Only 0 and 15 are
        // accepted, so 7 would mean an unfinished deal or a foreign draw, and 30 two deals in one
        // event.
        if (drawn % 15 != 0 || drawn > 15)
            return QStringLiteral("%1 random draws in one event").arg(drawn);
        const bool dealt = drawn == 15;
        const bool opened = a.memVisible && !b.memVisible;
        if (opened && !dealt)
            return QStringLiteral("opened without a new deal");

        if (dealt) {
            ++deals_;
            // Apart from opening the window, cards may be dealt only in a window that was already
            // shown with no game running.
            if (!opened && (!b.memVisible || b.running))
                return QStringLiteral("a new deal %1")
                    .arg(b.memVisible ? "in the middle of a game" : "while hidden");
            if (a.guesses != 0 || a.pairsLeft != 8 || a.pickState != 1 || !a.running)
                return QStringLiteral("a deal left %1 turns, %2 pairs, pick state %3, %4")
                    .arg(a.guesses)
                    .arg(a.pairsLeft)
                    .arg(a.pickState)
                    .arg(a.running ? "running" : "not running");
            // The faces of found cards are overwritten with -1 during the game. This copy tells
            // later which picture they have to keep showing.
            dealt_ = a.face;
        } else {
            // Only the cards clicked in this event move the game on: one more turn per second card.
            qint16 pickState = b.pickState, pick1 = b.pick1, guesses = b.guesses, pairs = b.pairsLeft;
            std::array<qint16, 16> face = b.face;
            bool running = b.running;
            for (int i : cardClicks_) {
                // These clicks must have no effect: with no game running, on a card already found,
                // or a second time on the open card.
                if (!running || face[i] < 0 || (pickState == 2 && i == pick1))
                    continue;
                if (pickState == 1) {
                    pick1 = qint16(i);
                    pickState = 2;
                    continue;
                }
                // Suppose cards 3 and 7 both have face 5. The click on 3 sets pick1 to 3 and
                // pickState to 2; the click on 7 adds a turn, sets both faces to -1, lowers the
                // pairs from 8 to 7 and returns pickState to 1. With unlike faces only the turn
                // and pickState change.
                ++guesses;
                if (face[pick1] == face[i]) {
                    face[pick1] = face[i] = -1;
                    --pairs;
                }
                pickState = 1;
                running = pairs > 0;
            }
            if (a.guesses != guesses)
                return QStringLiteral("%1 turns counted, %2 expected (before: %3)")
                    .arg(a.guesses)
                    .arg(guesses)
                    .arg(b.guesses);
            if (a.pairsLeft != pairs || a.face != face || a.pickState != pickState ||
                (pickState == 2 && a.pick1 != pick1))
                return QStringLiteral("the cards moved on in a way no click explains");
            if (a.running && !b.running)
                return QStringLiteral("a game started without a deal");
            // A game can also stop with pairs left, so it counts as won only if the last pair is
            // gone.
            if (b.running && !a.running && a.pairsLeft == 0)
                ++won_;
            // Compared only if cards were clicked, because a running game may also be stopped by
            // other means, which the model does not know.
            if (running != a.running && cardClicks_.empty() == false)
                return QStringLiteral("the last pair %1 the game")
                    .arg(a.running ? "did not end" : "ended early");
        }

        // The state itself.
        if (w.lblGuesses->text() != QString::number(a.guesses))
            return QStringLiteral("the counter reads %1 for %2 turns")
                .arg(w.lblGuesses->text())
                .arg(a.guesses);
        if (a.running != (w.cmdExit->text() == QLatin1String("&Stop")))
            return QStringLiteral("the second button reads %1").arg(w.cmdExit->text());
        if (a.pairsLeft == 0 && a.running)
            return QStringLiteral("every pair found and the game runs on");
        int found = 0;
        // Every face must lie under two cards or, once found, under none. A single card would have
        // no partner and the game could not be finished.
        std::array<int, 8> under{};
        for (int i = 0; i < 16; ++i) {
            if (a.face[i] == -1)
                ++found;
            else if (a.face[i] >= 0 && a.face[i] < 8)
                ++under[a.face[i]];
            else
                return QStringLiteral("card %1 has face %2").arg(i).arg(a.face[i]);
        }
        for (int k = 0; k < 8; ++k)
            if (under[k] != 0 && under[k] != 2)
                return QStringLiteral("face %1 lies under %2 cards not yet found").arg(k).arg(under[k]);
        // Ties the cards to the counter: with 5 pairs left, 2 * (8 - 5) = 6 cards must be found.
        if (found != 2 * (8 - a.pairsLeft))
            return QStringLiteral("%1 cards found and %2 pairs left").arg(found).arg(a.pairsLeft);
        for (int i = 0; i < 16; ++i) {
            const catalogue::Picture &shows = w.imgHidden[i]->picture();
            // Face up are the found cards and the one open card of an unfinished turn. After two
            // unlike cards pickState is 1 again, so both must already show the back when the event
            // is over.
            const bool up = a.face[i] == -1 || (a.pickState == 2 && i == a.pick1);
            // A found card no longer knows its face, so it is taken from the deal. It keeps
            // showing its picture and is not removed, which the test for hidden cards below
            // confirms.
            const int face = a.face[i] == -1 ? dealt_[i] : a.face[i];
            if (up && shows != w.imgChoice[face]->picture())
                return QStringLiteral("card %1 should show face %2 and shows %3")
                    .arg(i)
                    .arg(face)
                    .arg(shows.name());
            if (!up && shows != w.imgBack->picture())
                return QStringLiteral("card %1 should lie face down and shows %2").arg(i).arg(shows.name());
            if (w.imgHidden[i]->isHidden())
                return QStringLiteral("card %1 is hidden").arg(i);
        }
        return {};
    }

    quint64 seed_;
    std::mt19937_64 events_;
    // SINT_MONKEY_TRACE=n lists every event from number n on.
    const bool trace_ = qEnvironmentVariableIsSet("SINT_MONKEY_TRACE");
    // A value that is not a number becomes 0, so every event is listed as soon as the variable is
    // set at all.
    const qint64 traceFrom_ = qEnvironmentVariable("SINT_MONKEY_TRACE").toLongLong();
    reliability::MuteClosingTimer mute_;
    HoldUpdates hold_;
    // SINT_MONKEY_PAINT_EVERY=1 paints after every event.
    const qint64 paintEvery_ = qEnvironmentVariableIsSet("SINT_MONKEY_PAINT_EVERY")
                                   ? std::max(1, qEnvironmentVariableIntValue("SINT_MONKEY_PAINT_EVERY"))
                                   : 64;
    std::unique_ptr<support::StartedProgram> p_;
    SeededRandom *random_ = nullptr;
    Frmsint *sint_ = nullptr;
    FrmMemory *memory_ = nullptr;
    Frminfo *info_ = nullptr;
    bool lettersObserved_ = false;
    // The weighted sum from findWindows(), not a plain number of windows.
    qsizetype windowsSeen_ = -1;
    QList<QAbstractButton *> buttons_;

    qint64 number_ = 0;
    QString event_;
    // Cards clicked within the current event, by index and in order; emptied before each event.
    std::vector<int> cardClicks_;
    std::vector<int> wordClicks_;
    // The letters as clicked since the start button was last used, kept independently of the text
    // box. checkWordGame() compares the box with it, and purposefulTarget() finds the next letter
    // from it.
    QString strnaam_;
    bool careful_ = false;
    std::array<qint16, 16> dealt_{};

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
    // Blanks around a seed are allowed, as in "1, 2". A part that is not a number becomes seed 0
    // rather than being skipped, and with no parts at all the default seeds are used.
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
        support::setUpApplication();
        // The handler in place until now is kept for two purposes: quietHandler() passes messages
        // on to it, and cleanupTestCase() puts it back.
        previousHandler = qInstallMessageHandler(quietHandler);
    }
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

    void randomEventsKeepTheRules_data()
    {
        // Each seed becomes a row of its own, so a broken rule under one seed does not keep the
        // others from running.
        QTest::addColumn<quint64>("seed");
        for (quint64 seed : seeds())
            QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed;
    }
    void randomEventsKeepTheRules()
    {
        QFETCH(quint64, seed);
        bool ok = false;
        // Only plain whole numbers are read; "1e6" fails to convert and falls back to the default.
        qint64 events = qEnvironmentVariable("SINT_MONKEY_EVENTS").toLongLong(&ok);
        if (!ok || events <= 0)
            events = DefaultEvents;
        // Started before the Monkey is built, so the time includes starting the first program.
        QElapsedTimer clock;
        clock.start();
        Monkey monkey(seed);
        const QString broken = monkey.run(events);
        // The summary is printed before QFAIL, which leaves the function, so a failed run shows
        // its totals too. The totals also tell whether the run got as far as whole games and right
        // answers, without which the rules about them were hardly tried.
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
#include "monkey.moc"
