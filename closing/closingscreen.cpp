// SPDX-License-Identifier: GPL-3.0-or-later
#include "closingscreen.h"

#include "closing_windows.h"
#include "program.h"
#include "units.h"

#include <QFontMetrics>

#include <array>

using def::Align;
using def::Kind;

namespace {

// Frame1 and the labels inside it share this back colour, so that the labels do not stand out as
// boxes on the frame.
constexpr quint32 LightYellow = 0x00C0FFFF;

// Order matters here: the code below addresses the panels by number, 1 for the scrolling message
// and 2 for the place that the progress bar covers. A panel put in front of these would shift
// both.
constexpr std::array Panels{
    def::Panel{def::PanelStyle::Text, 2000, ""},
    def::Panel{def::PanelStyle::Text, 3500, ""},
    def::Panel{def::PanelStyle::Date, 1200, ""},
    def::Panel{def::PanelStyle::Time, 1000, ""},
    def::Panel{def::PanelStyle::Text, 3000, "Gratis software"},
};

// The constructor looks up ProgressBar1, StatusBar1 and lblgeld by these names, so a new name here
// needs the same change there. lblgeld has no caption in the table because onFirstShow fills it
// in.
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

// The client size and the status bar's place belong together: the bar is as wide as the client
// area (10185) and its top plus its height, 5550 + 375, gives the client height of 5925. Change
// one and the bar no longer lies along the bottom edge.
constexpr def::Window Window{.name = "frminfo",
                             .clientWidth = 10185,
                             .clientHeight = 5925,
                             .back = 0x006F6F6F,
                             .controls = Controls,
                             .spoken = "Tot ziens"};

} // namespace

// The lookups by name rely on the base class having been given the window description first. The
// clock is only prepared here; it starts to run from startProgress, when the screen is shown or
// activated.
ClosingScreen::ClosingScreen(WindowHost &program)
    : ChildScreen(program, Window)
    , progressBar_(controls_.get<controls::ProgressBar>("ProgressBar1"))
    , statusBar_(controls_.get<controls::StatusBar>("StatusBar1"))
    , creditsLabel_(controls_.get<controls::Label>("lblgeld"))
    , clock_(new QTimer(this))
    , farewell_(QStringLiteral("Kriebelpoot,educatieve software voor de basisschool"))
{
    clock_->setObjectName(QStringLiteral("Timer1"));
    // startClock calls start() without an argument, so the interval has to be set beforehand.
    clock_->setInterval(closing::TickMs);
    // A coarse timer drifts by up to a few milliseconds a tick; the count must keep time.
    clock_->setTimerType(Qt::PreciseTimer);
    connect(clock_, &QTimer::timeout, this, &ClosingScreen::tick);
}

void ClosingScreen::onFirstShow()
{
    creditsLabel_->setText(QStringLiteral(
        " Sinds mijn 60ste verjaardag is de software gratis\r\n via www.leerportaal.example "));
    startProgress();
    // This is the message before the first tick pads it, so the spoken copy taken below is free of
    // the filling blanks as well.
    statusBar_->panel(1).setText(farewell_.text());
    // The panel scrolls its message through: screen readers read it whole.
    statusBar_->panel(1).setSpokenText(farewell_.text());
    centreOnScreen();
    // Screen readers pass over the bar that counts down, so they are told once, when the screen
    // first shows, that the program ends: after it has come forward, as the focus moving onto it
    // would cut the words off.
    QTimer::singleShot(0, this, [this] { announce(QStringLiteral("Tot ziens! Het programma stopt.")); });
}

// Coming back to the screen puts the bar at 0 again but leaves farewell_ alone, so the count goes
// on where it was and the next tick sets the bar to it.
void ClosingScreen::onActivated()
{
    startProgress();
}

// Runs on the first show and again at each activation, so every step here must bear repeating.
void ClosingScreen::startProgress()
{
    progressBar_->setMin(0.0f);
    // One tick is one unit of the bar, which lets showFarewell pass the tick count on unscaled.
    progressBar_->setMax(float(closing::LastTick));
    placeProgressBar(true);
    startClock();
}

// If the interval began again at each activation, someone switching windows faster than the clock
// ticks could hold off the end of the program.
void ClosingScreen::startClock()
{
    // Enabling a running timer leaves its rhythm alone; QTimer::start would begin the interval again.
    if (!clock_->isActive())
        clock_->start();
}

void ClosingScreen::placeProgressBar(bool inStatusBar)
{
    if (inStatusBar) {
        // Panel 2 in twips, each edge rounded from its pixel, so that the bar covers the panel.
        const QRect panel = statusBar_->panelRect(2);
        const double tpp = controls::twipsPerPixel(statusBar_);
        const int left = units::roundToInt(panel.left() * tpp);
        const int top = units::roundToInt(panel.top() * tpp);
        // The width comes from the rounded left edge, not from the panel's width alone, so that
        // rounding errors do not add up. At 8.5714 twips a pixel, a panel from pixel 101 with
        // width 176 has its left edge at 866 and its right edge at 2374.29, which gives 1508;
        // rounding the width by itself would give 1509 and overshoot.
        const int width = units::roundToInt((panel.left() + panel.width()) * tpp - left);
        const int height = units::roundToInt((panel.top() + panel.height()) * tpp - top);
        // From now on the bar counts from the status bar's corner and is drawn above its panel.
        progressBar_->setParent(statusBar_);
        controls::setTwipsGeometry(progressBar_, QRect(left, top, width, height));
        // Qt hides a widget when it gets a new parent, so it has to be shown again.
        progressBar_->show();
        progressBar_->setValue(0.0f);
    } else {
        // The geometry stays as it was set for the panel: the bar is hidden, and the other branch
        // measures the panel afresh before showing it.
        progressBar_->setParent(client());
        progressBar_->hide();
    }
}

// Converted from pixels to twips, the unit of the window's measures: a space 4 pixels wide at 15
// twips a pixel gives 60.
double ClosingScreen::blankWidth() const
{
    return QFontMetrics(client()->font()).horizontalAdvance(QLatin1Char(' ')) *
           controls::twipsPerPixel(client());
}

// farewell_ keeps the count and the text; this method only passes it the padding and shows the
// result. Once the text is padded the blanks are 0 and nothing is measured any more.
void ClosingScreen::tick()
{
    // The panel is measured once, for the first tick's padding.
    const qint32 blanks =
        farewell_.isPadded() ? 0 : closing::blanksToFill(statusBar_->panel(1).width(), blankWidth());
    if (farewell_.tick(blanks)) {
        statusBar_->panel(1).setText(farewell_.text());
        // Stopped before the screen is put away, so that no further timeout can run tick during
        // the steps that follow.
        clock_->stop();
        placeProgressBar(false);
        hide();
        // Comes last, with the clock stopped and the screen hidden; the return then skips
        // showFarewell, so the bar is not touched again.
        program().end();
        return;
    }
    showFarewell();
}

void ClosingScreen::showFarewell()
{
    statusBar_->panel(1).setText(farewell_.text());
    progressBar_->setValue(float(farewell_.ticks()));
}

namespace closing {

const WindowClass &closingScreen()
{
    // Built at the first call and kept, so every caller gets a reference to the same object.
    static const WindowClass cls = windowClassOf<ClosingScreen>(Window.name, &Window);
    return cls;
}

const Farewell *farewellShownBy(const Form &window)
{
    // Casting the pointer gives null for another class, where casting a reference would throw. The
    // result points into the window and must not be used after the window is gone.
    const auto *screen = dynamic_cast<const ClosingScreen *>(&window);
    return screen ? &screen->farewell() : nullptr;
}

} // namespace closing
