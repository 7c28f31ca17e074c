// SPDX-License-Identifier: GPL-3.0-or-later
#include "frminfo.h"

#include "closing_windows.h"
#include "program.h"
#include "scrolltext.h"
#include "units.h"

#include <QFontMetrics>

#include <array>

using def::Align;
using def::Kind;

namespace {

// Defines the closing window's layout as constants and drives its timed ending. Form_Load() and
// Form_Activate() both fit the progress bar into the status bar's second panel and see that the
// timer runs; Form_Load() also fills in the texts. Each timeout then goes to Timer1_Timer(), which
// scrolls the panel's text, raises Ticks and shows it on the bar. Once Ticks passes LastTick, that
// method undoes the placing, hides the window and ends the program.
constexpr quint32 LightYellow = 0x00C0FFFF;

// Index 1 in the methods below means the 3500-wide entry here, which carries the scrolling text
// and lends its rectangle to the progress bar. Keep it second, or change those indexes with it.
constexpr std::array Panels{
    def::Panel{def::PanelStyle::Text, 2000, ""},
    def::Panel{def::PanelStyle::Text, 3500, ""},
    def::Panel{def::PanelStyle::Date, 1200, ""},
    def::Panel{def::PanelStyle::Time, 1000, ""},
    def::Panel{def::PanelStyle::Text, 3000, "Gratis software"},
};

// Three names are tied to the constructor's lookups: ProgressBar1, StatusBar1 and lblgeld. The
// text of lblgeld is absent here since Form_Load() supplies it.
constexpr std::array Controls{
    // Moved into the status bar's second panel at load, so never seen at this place.
    def::Control{.name = "ProgressBar1",
                 .kind = Kind::ProgressBar,
                 .geometry = {3240, 5280, 2775, 255},
                 .tab = 5,
                 .spoken = "Het programma stopt"},
    def::Control{.name = "StatusBar1",
                 .kind = Kind::StatusBar,
                 .geometry = {0, 5550, 10185, 375},
                 .font = {"MS Sans Serif", 9.75},
                 .tab = 4,
                 .panels = Panels,
                 .spoken = "over het programma"},
    def::Control{.name = "Frame1",
                 .kind = Kind::Frame,
                 .geometry = {1560, 360, 7080, 4050},
                 .back = LightYellow,
                 .tab = 0},
    def::Control{.name = "Image4",
                 .kind = Kind::Picture,
                 .picture = "beeld_hondje",
                 .geometry = {120, 4080, 480, 420}},
    def::Control{.name = "Image3",
                 .kind = Kind::Picture,
                 .picture = "beeld_hondje",
                 .geometry = {8760, 4080, 480, 420}},
    def::Control{.name = "lblgeld",
                 .kind = Kind::Label,
                 .geometry = {1560, 4440, 7080, 735},
                 .back = 0x00800000,
                 .fore = 0x00FFFFFF,
                 .font = {"Arial", 14.25},
                 .tab = 6,
                 .align = Align::Centre},
    def::Control{.name = "Lblwebinfo",
                 .kind = Kind::Label,
                 .container = "Frame1",
                 .caption = "Geb. 14-05-1946, Heidevelde",
                 .geometry = {4680, 3480, 2295, 255},
                 .back = LightYellow,
                 .font = {"Arial", 8.25},
                 .tab = 10},
    def::Control{.name = "lbladres1",
                 .kind = Kind::Label,
                 .container = "Frame1",
                 .caption = "Leerkracht basisonderwijs tot en met 2006",
                 .geometry = {2640, 3240, 4335, 255},
                 .back = LightYellow,
                 .font = {"Arial", 8.25},
                 .tab = 9},
    def::Control{.name = "lblmail",
                 .kind = Kind::Label,
                 .container = "Frame1",
                 .caption = "Akte kweekschool Heidevelde, 1967",
                 .geometry = {3840, 3720, 3135, 255},
                 .back = LightYellow,
                 .font = {"Arial", 8.25},
                 .tab = 8},
    def::Control{.name = "Lblidee",
                 .kind = Kind::Label,
                 .container = "Frame1",
                 .caption = "Wim Kriebel",
                 .geometry = {840, 3720, 1095, 255},
                 .back = LightYellow,
                 .font = {"Arial", 9.75},
                 .tab = 7},
    def::Control{.name = "imgides",
                 .kind = Kind::Picture,
                 .container = "Frame1",
                 .picture = "beeld_mannetje",
                 .geometry = {240, 3480, 480, 480}},
    def::Control{.name = "Imgzon",
                 .kind = Kind::Picture,
                 .container = "Frame1",
                 .picture = "beeld_zon",
                 .geometry = {0, 720, 2520, 2610}},
    def::Control{.name = "lblmening",
                 .kind = Kind::Label,
                 .container = "Frame1",
                 .caption = "software om te trainen",
                 .geometry = {3480, 2340, 3375, 360},
                 .back = LightYellow,
                 .font = {"Arial", 15.75, true},
                 .tab = 1,
                 .align = Align::Right,
                 .autoSize = true},
    def::Control{.name = "lblinstituut",
                 .kind = Kind::Label,
                 .container = "Frame1",
                 .caption = "KRIEBELPOOT ",
                 .geometry = {2520, 1440, 4245, 660},
                 .back = LightYellow,
                 .font = {"Arial", 27.75, true},
                 .tab = 3,
                 .autoSize = true},
    def::Control{.name = "lblmemo",
                 .kind = Kind::Label,
                 .container = "Frame1",
                 .caption = "Voor jou gemaakt door ",
                 .geometry = {2355, 720, 3255, 330},
                 .back = LightYellow,
                 .font = {"Arial", 14.25, true},
                 .tab = 2,
                 .autoSize = true},
};

// Height and width match the lower right corner of StatusBar1, 5550 + 375 = 5925 and 0 + 10185 =
// 10185, so the two must be resized together.
constexpr def::Window Window{.name = "frminfo",
                             .clientWidth = 10185,
                             .clientHeight = 5925,
                             .back = 0x006F6F6F,
                             .controls = Controls,
                             .spoken = "Tot ziens"};

} // namespace

// Window goes to the base class first, and only then are the member pointers looked up in
// controls_. Timer1 has this window as its Qt parent, which deletes it; nothing ticks until
// enableTimer1() is called.
Frminfo::Frminfo(WindowHost &program)
    : ChildScreen(program, Window)
    , ProgressBar1(controls_.get<controls::ProgressBar>("ProgressBar1"))
    , StatusBar1(controls_.get<controls::StatusBar>("StatusBar1"))
    , lblgeld(controls_.get<controls::Label>("lblgeld"))
    , Timer1(new QTimer(this))
{
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(closing::TickMs);
    // A coarse timer drifts by up to a few milliseconds a tick; the count must keep time.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &Frminfo::Timer1_Timer);
}

// Starting the timer before the panel text is set does no harm: a timeout needs the event loop,
// which gets its turn after these lines have run.
void Frminfo::Form_Load()
{
    lblgeld->setText(QStringLiteral(
        " Sinds mijn 60ste verjaardag is de software gratis\r\n via www.leerportaal.example "));
    // The range equals the number of ticks that fill the bar, so Ticks is used directly as its
    // value: 30 of 150 fills a fifth.
    ProgressBar1->setMin(0.0f);
    ProgressBar1->setMax(float(closing::LastTick));
    PlaceProgressBar(true);
    enableTimer1();
    StatusBar1->panel(1).setText(QStringLiteral("Kriebelpoot,educatieve software voor de basisschool"));
    // Clearing the tag makes the next timeout build the padded line from the text just set.
    StatusBar1->panel(1).setTag(QString());
    centreOnScreen();
    // Screen readers pass over the bar that counts down, so they are told once, when the screen
    // first shows, that the program ends: after it has come forward, as the focus moving onto it
    // would cut the words off.
    QTimer::singleShot(0, this, [this] { announce(QStringLiteral("Tot ziens! Het programma stopt.")); });
}

// Reads the panel's rectangle again, so the bar follows the panel if it has moved. Ticks keeps its
// value: the bar drops to 0 here and jumps back to the running count at the next timeout.
void Frminfo::Form_Activate()
{
    ProgressBar1->setMin(0.0f);
    ProgressBar1->setMax(float(closing::LastTick));
    PlaceProgressBar(true);
    enableTimer1();
}

// Form_Load() and Form_Activate() both call this, so the second call may find the timer already
// running.
void Frminfo::enableTimer1()
{
    // Enabling a running timer leaves its rhythm alone; QTimer::start would begin the interval again.
    if (!Timer1->isActive())
        Timer1->start();
}

// With true, lays the bar over the panel and empties it; with false, gives it back to the client
// area, out of sight. The true branch may be repeated safely in any state, as it works out the
// place from the panel each time.
void Frminfo::PlaceProgressBar(bool InStatusBar)
{
    if (InStatusBar) {
        controls::StatusBar::Rect r = StatusBar1->partRect(1);
        // To twips in place; the last two fields become the height and the width.
        const double tpp = controls::twipsPerPixel(StatusBar1);
        // The order of these four lines counts, since height and width are taken from the
        // converted top and left. At 15 twips a pixel, top 2 and bottom 22 give top 30 and height
        // 330 - 30 = 300.
        r.top = units::roundToInt(r.top * tpp);
        r.left = units::roundToInt(r.left * tpp);
        r.bottom = units::roundToInt(r.bottom * tpp - r.top);
        r.right = units::roundToInt(r.right * tpp - r.left);
        // From now on the bar counts from the status bar's corner and is drawn above its panel.
        ProgressBar1->setParent(StatusBar1);
        // The fields no longer mean what their names say: right now holds the width and bottom the
        // height, the order QRect expects.
        controls::setTwipsGeometry(ProgressBar1, QRect(r.left, r.top, r.right, r.bottom));
        // Changing the parent has hidden the bar, as Qt does with a reparented widget; without
        // this call it would stay invisible.
        ProgressBar1->show();
        ProgressBar1->setValue(0.0f);
    } else {
        ProgressBar1->setParent(client());
        ProgressBar1->hide();
    }
}

// The font is the client area's, not the one StatusBar1 is given in Controls. The advance in whole
// pixels is scaled to twips, so 5 pixels at 15 twips make 75.
double Frminfo::blankWidth() const
{
    return QFontMetrics(client()->font()).horizontalAdvance(QLatin1Char(' ')) *
           controls::twipsPerPixel(client());
}

// The panel is held by reference, so its text and tag carry the scroll position and the full line
// from one timeout to the next.
void Frminfo::Timer1_Timer()
{
    controls::StatusBar::Panel &panel = StatusBar1->panel(1);
    if (panel.tag().isEmpty()) {
        const double w = blankWidth();
        const qint32 n = closing::blanksToFill(panel.width(), w);
        // Tag and text start out equal, so the scroll step below begins from the whole padded
        // line.
        panel.setTag(closing::paddedText(n, panel.text()));
        panel.setText(panel.tag());
    }
    panel.setText(closing::nextScrollText(panel.text(), panel.tag()));
    Ticks = Ticks + 1;
    // Ticks is 1 at the first timeout. At 150 the test still fails and the bar is drawn full; the
    // next timeout takes this branch.
    if (Ticks > closing::LastTick) {
        // Stopped first, so that no timeout can arrive while the window is being closed down.
        Timer1->stop();
        PlaceProgressBar(false);
        // Makes a fresh start of the timer count from 1 again.
        Ticks = 0;
        hide();
        program().end();
        // Skips the bar update below, which belongs only to a running count.
        return;
    }
    ProgressBar1->setValue(float(Ticks));
}

namespace closing {

// A local static is set up once, at the first call, so callers share one object whose reference
// stays valid until the program exits. Window is the same description the constructor uses, which
// keeps the two in step.
const WindowClass &closingScreen()
{
    static const WindowClass cls = windowClassOf<Frminfo>(Window.name, &Window);
    return cls;
}

} // namespace closing
