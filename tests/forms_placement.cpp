// SPDX-License-Identifier: GPL-3.0-or-later
// Where a game window stands, without widgets: what the placement asks after each thing that
// happens to the window, the window manager and the screens.
#include "placement.h"

#include <QtTest>

#include <cmath>

using State = Placement::State;
using Request = Placement::Request;

namespace {

// Turns a request into text for the failure messages of steps(). The parts come out in a fixed
// order, so scaleAndMove(0.5, 204, 74) reads "scale 0.5, move to 204,74", and a request with none
// of them set reads "nothing" instead of leaving a gap in the message.
QByteArray describe(const Request &asked)
{
    QStringList parts;
    if (asked.scale)
        parts << QStringLiteral("scale %1").arg(*asked.scale);
    if (asked.moveTo)
        parts << QStringLiteral("move to %1,%2").arg(asked.moveTo->x()).arg(asked.moveTo->y());
    if (asked.lookAgainLater)
        parts << QStringLiteral("look again later");
    return (parts.isEmpty() ? QStringLiteral("nothing") : parts.join(QStringLiteral(", "))).toUtf8();
}

// 400 x 300 pixels at scale 1; a frame 4 px at the sides and the bottom, 24 px with the title.
constexpr QSize Defined(400, 300);
// Left, top, right, bottom. Around the defined size this makes an outer frame of 408 x 328, the
// size that the centred positions below are worked out from.
constexpr QMargins Framed(4, 24, 4, 4);
// Another window manager's frame: a taller title, thinner sides.
constexpr QMargins Taller(2, 30, 2, 2);
constexpr QRect Area(0, 0, 1024, 768);
constexpr QRect Larger(0, 0, 1280, 1024);
constexpr QRect Smaller(0, 0, 800, 600);
// Room for the window at half its size only, away from the origin.
constexpr QRect Half(100, 50, 408, 178);

// One value for each call that Window::take() makes on the placement. A new value needs a case
// there too, or take() falls through to its last return and asks for nothing.
enum class Input {
    Centre,        // the first showing, frame foretold
    Show,          // about to be shown, then visible
    Mapped,        // just shown, the window having the frame given (frameSeen)
    FrameReported, // the window manager reports the frame given
    UserMoves,     // the client area moved to the point, not while the screens settle
    ManagerMoves,  // moved to the point while the screens settle
    Settled,       // looked at again after a move while the screens settled
    Screens,       // the screens changed: the area given, at the largest scale given
    Hide,
    Lose,      // destroyed from outside: hidden without being hidden by the program
    MoveFrame, // the program moves the outer frame to the point
};

// One row entry: what happens, what the placement must ask for in return, and the state it must be
// in afterwards. The rows fill the fields by position, hence the {} for those passed over. Centre,
// Mapped and FrameReported read the frame, the three moves read the point, and Screens reads the
// area and the largest scale; a Screens step without an area therefore means Area at 1.0.
struct Step {
    Input input;
    Request asked;
    State state;
    QPoint point = {};
    QMargins frame = {};
    QRect area = Area;
    double largest = 1.0;
};

Request nothing()
{
    return {};
}

Request moveTo(int x, int y)
{
    Request r;
    r.moveTo = QPoint(x, y);
    return r;
}

Request scaleAndMove(double scale, int x, int y)
{
    Request r = moveTo(x, y);
    r.scale = scale;
    return r;
}

Request later()
{
    Request r;
    r.lookAgainLater = true;
    return r;
}

// The window as the placement's asks leave it, and the world around it.
struct Window {
    // Stands in for the real window: take() feeds an event to the placement, follow() carries out
    // the answer. Both work on the same seen, so each step starts from where the steps before left
    // the window.
    Placement placement{Defined};
    Placement::Seen seen{QPoint(), Defined, QMargins(), 1.0, false};
    Placement::Screen screen{Area, 1.0};
    // Set by the first Centre and handed on only with Screens, so that a row can change the
    // screens before the window has ever been placed.
    bool loaded = false;
    bool reportsFrames = true;

    // Changes seen only. The move is not reported back through placement.moved(), so a row that
    // wants such a report has a step of its own for it.
    void follow(const Request &asked)
    {
        if (asked.scale) {
            seen.scale = *asked.scale;
            // Worked out from the defined size and not from the present one, so that changes of
            // scale do not add up: 0.5 gives 200 x 150, and 1.0 after it gives 400 x 300 again.
            seen.size = QSize(int(std::lround(Defined.width() * seen.scale)),
                              int(std::lround(Defined.height() * seen.scale)));
        }
        if (asked.moveTo)
            seen.at = *asked.moveTo;
    }

    // Brings seen up to date with the event first and then asks the placement, which thus judges
    // the window as it is after the event. Show, Hide and Lose do it the other way round: the
    // placement is told while seen.visible still has its old value.
    Request take(const Step &step)
    {
        switch (step.input) {
        case Input::Centre:
            loaded = true;
            return placement.centre(seen, step.frame, screen);
        case Input::Show: {
            const Request asked = placement.show(seen, screen);
            seen.visible = true;
            return asked;
        }
        case Input::Mapped:
            seen.frame = step.frame;
            return placement.frameSeen(seen, screen, reportsFrames);
        case Input::FrameReported:
            seen.frame = step.frame;
            return placement.frameReported(seen, screen);
        case Input::UserMoves:
            seen.at = step.point;
            return placement.moved(seen.at, false);
        case Input::ManagerMoves:
            seen.at = step.point;
            return placement.moved(seen.at, true);
        case Input::Settled:
            return placement.movedWhileSettling(seen, screen);
        case Input::Screens:
            screen = {step.area, step.largest};
            return placement.screensChanged(seen, screen, loaded);
        case Input::Hide:
            placement.hide(seen);
            seen.visible = false;
            return {};
        case Input::Lose:
            placement.lose(seen);
            seen.visible = false;
            return {};
        case Input::MoveFrame:
            return placement.moveFrame(step.point, seen);
        }
        // Each case above returns, so only a value outside the enumeration gets here.
        return {};
    }
};

// Centred with the frame foretold, shown, and framed as foretold: where every later row starts.
// With Framed on Area the client area stands at 312,244 (the frame at 308,220).
QList<Step> placedAndFramed()
{
    // The two frame steps differ: with frames reported, the Mapped step leaves the placement
    // waiting although the frame is there already, and only FrameReported makes it Placed.
    return {
        {Input::Centre, moveTo(312, 244), State::AwaitingFrame, {}, Framed},
        {Input::Show, nothing(), State::AwaitingFrame},
        {Input::Mapped, nothing(), State::AwaitingFrame, {}, Framed},
        {Input::FrameReported, nothing(), State::Placed, {}, Framed},
    };
}

} // namespace

// Lets the step lists travel through the test table, whose columns hold meta types. The macro has
// to stand outside any namespace and after the complete type.
Q_DECLARE_METATYPE(Step)

class PlacementTest : public QObject {
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void keptFramePos();
};

// Each row is a story of its own, played by steps() on a new window. Rows that begin with
// placedAndFramed() have four steps before their own, so "step 5" in a failure is the first one
// written in the row.
void PlacementTest::steps_data()
{
    QTest::addColumn<bool>("reportsFrames");
    QTest::addColumn<QList<Step>>("steps");

    QTest::newRow("framed as foretold: stays") << true << placedAndFramed();
    // The taller frame makes the outer size 404 x 332, so the client area belongs at (1024 - 404)
    // / 2 + 2 = 312 and (768 - 332) / 2 + 30 = 248. Only the height differs from the first ask.
    QTest::newRow("another frame than foretold: centred on it")
        << true
        << QList<Step>{
               {Input::Centre, moveTo(312, 244), State::AwaitingFrame, {}, Framed},
               {Input::Show, nothing(), State::AwaitingFrame},
               {Input::Mapped, nothing(), State::AwaitingFrame, {}, Taller},
               {Input::FrameReported, moveTo(312, 248), State::Placed, {}, Taller},
           };
    // An empty frame does not count as the answer when one was foretold; the wait goes on until a
    // real one arrives.
    QTest::newRow("no frame reported yet: waits on")
        << true
        << QList<Step>{
               {Input::Centre, moveTo(312, 244), State::AwaitingFrame, {}, Framed},
               {Input::Show, nothing(), State::AwaitingFrame},
               {Input::FrameReported, nothing(), State::AwaitingFrame, {}, QMargins()},
               {Input::FrameReported, moveTo(312, 248), State::Placed, {}, Taller},
           };
    // Here the same empty frame ends the wait, as none was foretold. Without a frame the top is
    // (768 - 300) / 2 = 234.
    QTest::newRow("no frame foretold and none given: placed")
        << true
        << QList<Step>{
               {Input::Centre, moveTo(312, 234), State::AwaitingFrame, {}, QMargins()},
               {Input::Show, nothing(), State::AwaitingFrame},
               {Input::FrameReported, nothing(), State::Placed, {}, QMargins()},
           };
    // With no reports to wait for, the frame found at the first Mapped is final: the window is
    // centred on it and Placed. The second Mapped brings yet another frame and must not move it
    // again.
    QTest::newRow("frames not reported: known once shown")
        << false
        << QList<Step>{
               {Input::Centre, moveTo(312, 244), State::AwaitingFrame, {}, Framed},
               {Input::Show, nothing(), State::AwaitingFrame},
               {Input::Mapped, moveTo(312, 248), State::Placed, {}, Taller},
               {Input::Mapped, nothing(), State::Placed, {}, Framed},
           };
    // The move does not change the state at once, but it is remembered: the differing frame would
    // otherwise call for 312,248. The state ends as Placed, not MovedByUser.
    QTest::newRow("moved before it was framed: stays where moved")
        << true
        << QList<Step>{
               {Input::Centre, moveTo(312, 244), State::AwaitingFrame, {}, Framed},
               {Input::Show, nothing(), State::AwaitingFrame},
               {Input::UserMoves, nothing(), State::AwaitingFrame, {50, 60}},
               {Input::FrameReported, nothing(), State::Placed, {}, Taller},
           };
    // The window has no frame yet when the screens change, so the foretold one must be counted:
    // (1024 - 328) / 2 + 24 = 372. Centred without a frame it would stand at 362, and the report
    // of the foretold frame would find it in the wrong place.
    QTest::newRow("screens changed before it was framed: the frame it was placed with")
        << true
        << QList<Step>{
               {Input::Centre, moveTo(312, 244), State::AwaitingFrame, {}, Framed},
               {Input::Show, nothing(), State::AwaitingFrame},
               {Input::Screens, moveTo(440, 372), State::AwaitingFrame, {}, {}, Larger},
               {Input::FrameReported, nothing(), State::Placed, {}, Framed},
           };
    QTest::newRow("not moved: centred on the changed screens")
        << true
        << placedAndFramed() + QList<Step>{
                                   {Input::Screens, moveTo(440, 372), State::Placed, {}, {}, Larger},
                               };
    // At 50,60 the frame covers 46 to 454 across and 36 to 364 down, which fits even the 800 x 600
    // screen.
    QTest::newRow("moved and still in view: stays")
        << true
        << placedAndFramed() + QList<Step>{
                                   {Input::UserMoves, nothing(), State::MovedByUser, {50, 60}},
                                   {Input::Screens, nothing(), State::MovedByUser, {}, {}, Larger},
                                   {Input::Screens, nothing(), State::MovedByUser, {}, {}, Smaller},
                               };
    // The client area would reach to 1000,700 on a screen of 800 x 600. Its corner would still
    // show, yet the window is centred, and the state goes back to Placed: the user's move no
    // longer counts.
    QTest::newRow("moved and then out of view: centred")
        << true
        << placedAndFramed() + QList<Step>{
                                   {Input::UserMoves, nothing(), State::MovedByUser, {600, 400}},
                                   {Input::Screens, moveTo(200, 160), State::Placed, {}, {}, Smaller},
                               };
    // At half size the window is 200 x 150, with the frame 208 x 178, which fills the height of
    // Half exactly. Across, 100 + (408 - 208) / 2 + 4 = 204; down, 50 + 0 + 24 = 74, so the origin
    // of the area has to be added.
    QTest::newRow("a screen too small: smaller, and back at 1 on a larger one")
        << true
        << placedAndFramed() + QList<Step>{
                                   {Input::Screens, scaleAndMove(0.5, 204, 74), State::Placed, {}, {}, Half},
                                   {Input::Screens, scaleAndMove(1.0, 312, 244), State::Placed, {}, {}, Area},
                               };
    // The window is fully in view at 10,10, but a new scale overrules the user's place. At 2 the
    // frame is 808 x 628, which gives (1024 - 808) / 2 + 4 = 112 and (768 - 628) / 2 + 24 = 94.
    QTest::newRow("moved, and a larger scale allowed: centred at it")
        << true
        << placedAndFramed() +
               QList<Step>{
                   {Input::UserMoves, nothing(), State::MovedByUser, {10, 10}},
                   {Input::Screens, scaleAndMove(2.0, 112, 94), State::Placed, {}, {}, Area, 2.0},
               };
    // The move is not answered at once, only with a later look, and it does not count as the
    // user's: the state stays Placed.
    QTest::newRow("moved by the window manager while the screens settle: centred again")
        << true
        << placedAndFramed() + QList<Step>{
                                   {Input::ManagerMoves, later(), State::Placed, {0, 0}},
                                   {Input::Settled, moveTo(312, 244), State::Placed},
                               };
    // A second move that ends where the placement wants the window calls off the later look, so
    // the Settled step finds nothing to do.
    QTest::newRow("put back before it was looked at again: stays")
        << true
        << placedAndFramed() + QList<Step>{
                                   {Input::ManagerMoves, later(), State::Placed, {0, 0}},
                                   {Input::ManagerMoves, nothing(), State::Placed, {312, 244}},
                                   {Input::Settled, nothing(), State::Placed},
                               };
    // The look may still come after the window is hidden; it must then ask for nothing, though
    // seen.at is still 0,0.
    QTest::newRow("hidden before it was looked at again: left alone")
        << true
        << placedAndFramed() + QList<Step>{
                                   {Input::ManagerMoves, later(), State::Placed, {0, 0}},
                                   {Input::Hide, nothing(), State::Placed},
                                   {Input::Settled, nothing(), State::Placed},
                               };
    // The last step proves that MovedByUser outlives the hiding: a window merely Placed would be
    // centred on the larger screen.
    QTest::newRow("hidden and shown: where the user left it")
        << true
        << placedAndFramed() + QList<Step>{
                                   {Input::UserMoves, nothing(), State::MovedByUser, {50, 60}},
                                   {Input::Hide, nothing(), State::MovedByUser},
                                   {Input::Show, moveTo(50, 60), State::MovedByUser},
                                   {Input::Screens, nothing(), State::MovedByUser, {}, {}, Larger},
                               };
    // A hidden window is not moved when the screens change; the centring is put off to the next
    // Show and overrules the user's place, although that is still in view. The second Show finds
    // the frame known, so it asks for the same place without waiting again.
    QTest::newRow("screens changed while hidden: centred anew, waiting for the frame")
        << true
        << placedAndFramed() + QList<Step>{
                                   {Input::UserMoves, nothing(), State::MovedByUser, {50, 60}},
                                   {Input::Hide, nothing(), State::MovedByUser},
                                   {Input::Screens, nothing(), State::MovedByUser, {}, {}, Larger},
                                   {Input::Show, moveTo(440, 372), State::AwaitingFrame},
                                   {Input::FrameReported, nothing(), State::Placed, {}, Framed},
                                   {Input::Hide, nothing(), State::Placed},
                                   {Input::Show, moveTo(440, 372), State::Placed},
                               };
    // Hiding ends the wait for good. The frame reported after the second Show differs from the one
    // foretold, yet the window is not centred on it.
    QTest::newRow("hidden while awaiting the frame: shown where it was, waiting no more")
        << true
        << QList<Step>{
               {Input::Centre, moveTo(312, 244), State::AwaitingFrame, {}, Framed},
               {Input::Show, nothing(), State::AwaitingFrame},
               {Input::Hide, nothing(), State::Placed},
               {Input::Show, moveTo(312, 244), State::Placed},
               {Input::FrameReported, nothing(), State::Placed, {}, Taller},
           };
    // The point given is the corner of the outer frame, so the client area goes to 100 + 4, 100 +
    // 24. While hidden the move is only kept for the next Show; once visible, it is asked for at
    // once.
    QTest::newRow("frame moved while hidden: shown there")
        << true
        << placedAndFramed() + QList<Step>{
                                   {Input::Hide, nothing(), State::Placed},
                                   {Input::MoveFrame, nothing(), State::Placed, {100, 100}},
                                   {Input::Show, moveTo(104, 124), State::Placed},
                                   {Input::MoveFrame, moveTo(14, 34), State::Placed, {10, 10}},
                               };
    // From 900,700 the frame would reach to 1308,1028, beyond the 1024 x 768 screen. This is
    // noticed at Show and not at the move, and the window then waits for its frame as at the first
    // showing.
    QTest::newRow("frame moved out of view while hidden: centred")
        << true
        << placedAndFramed() + QList<Step>{
                                   {Input::Hide, nothing(), State::Placed},
                                   {Input::MoveFrame, nothing(), State::Placed, {900, 700}},
                                   {Input::Show, moveTo(312, 244), State::AwaitingFrame},
                               };
    QTest::newRow("destroyed from outside: shown again where it was")
        << true
        << placedAndFramed() + QList<Step>{
                                   {Input::UserMoves, nothing(), State::MovedByUser, {50, 60}},
                                   {Input::Lose, nothing(), State::MovedByUser},
                                   {Input::Show, moveTo(50, 60), State::MovedByUser},
                               };
    // Nothing is placed yet, so the change asks for nothing; the Centre step then uses the new
    // screen, not the one the window began with.
    QTest::newRow("screens changed before the first showing: centred as ever")
        << true
        << QList<Step>{
               {Input::Screens, nothing(), State::Placed, {}, {}, Larger},
               {Input::Centre, moveTo(440, 372), State::AwaitingFrame, {}, Framed},
               {Input::Show, nothing(), State::AwaitingFrame},
           };
}

void PlacementTest::steps()
{
    QFETCH(bool, reportsFrames);
    QFETCH(QList<Step>, steps);
    Window window;
    window.reportsFrames = reportsFrames;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step &step = steps[i];
        // The answer is checked before follow() carries it out. A failed check leaves the
        // function, since the steps after it would build on a wrong position.
        const Request asked = window.take(step);
        const QByteArray where = "step " + QByteArray::number(i + 1);
        QVERIFY2(asked == step.asked, where + ": asked " + describe(asked) + ", not " + describe(step.asked));
        QVERIFY2(window.placement.state() == step.state, where + ": not in the state expected");
        window.follow(asked);
    }
}

// A frame position is kept only while the window is hidden. It is the outer corner, 312 - 4 and
// 244 - 24, not that of the client area.
void PlacementTest::keptFramePos()
{
    Window window;
    for (const Step &step : placedAndFramed())
        window.follow(window.take(step));
    QCOMPARE(window.placement.keptFramePos(), std::nullopt);
    // Only the input counts here: the request and the state in these steps are not compared with
    // anything.
    window.take({Input::Hide, nothing(), State::Placed});
    QCOMPARE(window.placement.keptFramePos(), QPoint(308, 220));
    window.take({Input::Show, nothing(), State::Placed});
    QCOMPARE(window.placement.keptFramePos(), std::nullopt);
}

// No application object is made; the placement is tested on plain points, sizes and margins, so no
// display is needed.
QTEST_APPLESS_MAIN(PlacementTest)
#include "forms_placement.moc"
