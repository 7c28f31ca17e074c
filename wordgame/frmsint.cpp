/*
 * Runs a spelling game in which a child picks a number, sees a picture with its word, copies the
 * word and has it checked. The controls are laid out in a constant table, and a turn is a matter
 * of showing and hiding them: cmdkies_Click clears the last turn and offers the numbers,
 * ChooseWord opens the answer box and the letter row, and cmdcontrole_Click judges the answer and
 * offers a new turn or the way out. Each step relies on the one before it having set the stage.
 * The chosen word lives in the label lblnaam, and strnaam holds the answer as clicked with the
 * letter buttons.
 */
#include "frmsint.h"

#include "answer.h"
#include "frmsplash.h"
#include "mdiform2.h"
#include "program.h"
#include "units.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

using controls::Label;
using controls::PictureButton;
using controls::PictureControl;
using controls::Shape;
using controls::TextBox;
using def::Align;
using def::Kind;

namespace {

constexpr quint32 Orange = 0x000080FF;

// Number button n of the three-by-five grid; its Tag holds its word.
constexpr def::Control numberButton(int n, const char *name, const char *caption, const char *word)
{
    // Numbers run from left to right, then down. Number 8 has column 7 % 3 = 1 and row 7 / 3 = 2,
    // so it stands at 480 + 720 = 1200 and 240 + 1440 = 1680. The tab order follows the numbers, 0
    // to 14, and the table carries on from 15.
    return {.name = name,
            .kind = Kind::PictureButton,
            .caption = caption,
            .geometry = {480 + 720 * ((n - 1) % 3), 240 + 720 * ((n - 1) / 3), 615, 495},
            .back = Orange,
            .font = {"MS Sans Serif", 13.5, true},
            .tab = n - 1,
            .tag = word};
}

// The picture of a word, in the green frame, at its natural size.
constexpr def::Control wordPicture(int index, const char *picture, def::Twips geometry)
{
    // The index is the word's number less one, the same value the click handlers pass to
    // ChooseWord; a picture given another index would appear with the wrong word.
    return {
        .name = "imgbeeld", .index = index, .kind = Kind::Picture, .picture = picture, .geometry = geometry};
}

// Buttons and the answer box lie above every picture, shape and label whatever their place in
// the list; among the latter the order of the list is the drawing order, first on top: the
// word pictures 14 to 1, the word's outline, the presents, the word, the twigs, word picture 0,
// the green frame, and the mitre wallpaper beneath everything.
constexpr std::array Controls{
    def::Control{.name = "cmdkies",
                 .kind = Kind::PictureButton,
                 .picture = "beeld_zak",
                 .geometry = {600, 3840, 1695, 1815},
                 .back = 0x0000FF00,
                 .font = {"MS Sans Serif", 8.25},
                 .tab = 18,
                 .tag = "start"},
    def::Control{.name = "cmdcontrole",
                 .kind = Kind::PictureButton,
                 .picture = "beeld_open_boek",
                 .geometry = {6720, 5280, 2415, 1695},
                 .font = {"MS Sans Serif", 8.25},
                 .tab = 17,
                 .tag = "controle"},
    def::Control{.name = "cmdstop",
                 .kind = Kind::PictureButton,
                 .picture = "icoon_stop",
                 .geometry = {600, 5760, 1695, 855},
                 .back = 0x00000080,
                 .tab = 19,
                 .tag = "stop"},
    def::Control{.name = "txtnaam",
                 .kind = Kind::TextBox,
                 .geometry = {5880, 4320, 3495, 780},
                 .back = 0x00C0FFC0,
                 .fore = 0x00004000,
                 .font = {"Century Gothic", 24, true},
                 .tab = 16,
                 .align = Align::Centre},
    numberButton(1, "cmdsint", "1", "sint"),
    numberButton(2, "cmdpiet", "2", "piet"),
    numberButton(3, "cmdzak", "3", "zak"),
    numberButton(4, "cmdschoen", "4", "schoen"),
    numberButton(5, "cmdklomp", "5", "klomp"),
    numberButton(6, "cmdwortel", "6", "peen"),
    numberButton(7, "cmdroe", "7", "roe"),
    numberButton(8, "cmdpak", "8", "pak"),
    numberButton(9, "cmdstaf", "9", "staf"),
    numberButton(10, "cmdboot", "10", "boot"),
    numberButton(11, "cmdmaan", "11", "maan"),
    numberButton(12, "cmdmijter", "12", "mijter"),
    numberButton(13, "cmdpaard", "13", "paard"),
    numberButton(14, "cmddak", "14", "dak"),
    numberButton(15, "cmdboek", "15", "boek"),
    def::Control{.name = "cmdCHR",
                 .index = 0,
                 .kind = Kind::PictureButton,
                 .caption = "a",
                 .geometry = {0, 7440, 465, 495},
                 .tab = 20,
                 .visible = false},
    wordPicture(14, "beeld_boek", {6960, 360, 1965, 2760}),
    wordPicture(13, "beeld_dak", {6480, 960, 2655, 1635}),
    wordPicture(12, "beeld_paard", {6960, 720, 1680, 1950}),
    wordPicture(11, "beeld_mijter", {6600, 720, 1770, 1755}),
    wordPicture(10, "beeld_maan", {6840, 840, 1575, 1575}),
    wordPicture(9, "beeld_boot", {6600, 960, 2250, 1695}),
    wordPicture(8, "beeld_staf", {7200, 600, 1200, 1665}),
    wordPicture(7, "beeld_pak", {6840, 1080, 1530, 1560}),
    wordPicture(6, "beeld_roe", {7200, 840, 1275, 1620}),
    wordPicture(5, "beeld_peen", {6720, 1200, 1755, 1305}),
    wordPicture(4, "beeld_klomp", {6120, 600, 3045, 2340}),
    wordPicture(3, "beeld_schoen", {6960, 720, 1545, 2100}),
    wordPicture(2, "beeld_zak", {7080, 960, 1560, 1605}),
    wordPicture(1, "beeld_piet", {7200, 720, 1785, 1620}),
    def::Control{.name = "Shape2", .kind = Kind::Shape, .geometry = {5880, 3360, 3495, 855}},
    def::Control{.name = "imgbeloning",
                 .kind = Kind::Picture,
                 .picture = "beeld_cadeaus",
                 .geometry = {3120, 4800, 3315, 2370}},
    def::Control{.name = "lblnaam",
                 .kind = Kind::Label,
                 .caption = "sint",
                 .geometry = {6000, 3480, 3255, 735},
                 .back = 0x00C0FFFF,
                 .font = {"Century Gothic", 24, true},
                 .tab = 15,
                 .align = Align::Centre},
    def::Control{.name = "imgstraf",
                 .kind = Kind::Picture,
                 .picture = "beeld_roe",
                 .geometry = {9840, 5280, 1275, 1620}},
    wordPicture(0, "beeld_sint", {6840, 480, 1500, 2190}),
    def::Control{.name = "Shape1",
                 .kind = Kind::Shape,
                 .geometry = {5880, 120, 3495, 4215},
                 .borderColor = 0x0000C000,
                 .borderWidth = 2},
    def::Control{.name = "Image2",
                 .kind = Kind::Picture,
                 .picture = "achtergrond_mijters",
                 .geometry = {3120, -120, 9000, 9000}},
};

// The client area is cut to fit the letter row: its top of 7440 and height of 495 add up to 7935,
// and 26 letters of 465 take 12090 of the 12120 across. A larger letter button needs a larger
// window.
constexpr def::Window Window{.name = "frmsint",
                             .caption = "Sinterklaas ",
                             .icon = "icoon_programma",
                             .clientWidth = 12120,
                             .clientHeight = 7935,
                             .back = 0x00C0FFFF,
                             .font = {"Century Gothic", 14.25, true},
                             .controls = Controls};

// Letters a to z have the indexes 0 to 25. Element 0 comes from the table above; the other 25 are
// made by LoadLetterButton in the first turn.
constexpr qint16 LetterCount = 26;

} // namespace

// Window is local to this source file, so other code reads the layout through here. It is a
// constant with static storage, so the reference stays valid for the whole run.
const def::Window &Frmsint::definition()
{
    return Window;
}

// The controls are looked up by name and type, so both must agree with the Controls table. Members
// are initialised in the order of their declaration in the class, whatever the order here, so
// numberButtons must be declared after the fifteen pointers it copies. It keeps them in number
// order, which lets ChooseWord index it with a picture index.
Frmsint::Frmsint(Program &program)
    : GameWindow(program, Window, Border::Sizable)
    , cmdkies(controls_.get<PictureButton>("cmdkies"))
    , cmdcontrole(controls_.get<PictureButton>("cmdcontrole"))
    , cmdstop(controls_.get<PictureButton>("cmdstop"))
    , txtnaam(controls_.get<TextBox>("txtnaam"))
    , lblnaam(controls_.get<Label>("lblnaam"))
    , imgbeloning(controls_.get<PictureControl>("imgbeloning"))
    , imgstraf(controls_.get<PictureControl>("imgstraf"))
    , Shape1(controls_.get<Shape>("Shape1"))
    , Shape2(controls_.get<Shape>("Shape2"))
    , Image2(controls_.get<PictureControl>("Image2"))
    , imgbeeld(bindArray<PictureControl>(controls_, Window, "imgbeeld"))
    , cmdsint(controls_.get<PictureButton>("cmdsint"))
    , cmdpiet(controls_.get<PictureButton>("cmdpiet"))
    , cmdzak(controls_.get<PictureButton>("cmdzak"))
    , cmdschoen(controls_.get<PictureButton>("cmdschoen"))
    , cmdklomp(controls_.get<PictureButton>("cmdklomp"))
    , cmdwortel(controls_.get<PictureButton>("cmdwortel"))
    , cmdroe(controls_.get<PictureButton>("cmdroe"))
    , cmdpak(controls_.get<PictureButton>("cmdpak"))
    , cmdstaf(controls_.get<PictureButton>("cmdstaf"))
    , cmdboot(controls_.get<PictureButton>("cmdboot"))
    , cmdmaan(controls_.get<PictureButton>("cmdmaan"))
    , cmdmijter(controls_.get<PictureButton>("cmdmijter"))
    , cmdpaard(controls_.get<PictureButton>("cmdpaard"))
    , cmddak(controls_.get<PictureButton>("cmddak"))
    , cmdboek(controls_.get<PictureButton>("cmdboek"))
    , numberButtons{cmdsint, cmdpiet, cmdzak,  cmdschoen, cmdklomp, cmdwortel, cmdroe, cmdpak,
                    cmdstaf, cmdboot, cmdmaan, cmdmijter, cmdpaard, cmddak,    cmdboek}
    , cmdCHR(bindArray<PictureButton>(controls_, Window, "cmdCHR"))
{
    // The judged answer stays readable in the disabled box: the classic grey of disabled text
    // rather than the style's faint one.
    QPalette judged = txtnaam->palette();
    // Only the disabled group changes, so the text keeps its own colour while the child is typing.
    judged.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6D, 0x6D, 0x6D));
    txtnaam->setPalette(judged);

    connect(cmdkies, &QAbstractButton::clicked, this, [this] { cmdkies_Click(); });
    connect(cmdsint, &QAbstractButton::clicked, this, [this] { cmdsint_Click(); });
    connect(cmdpiet, &QAbstractButton::clicked, this, [this] { cmdpiet_Click(); });
    connect(cmdzak, &QAbstractButton::clicked, this, [this] { cmdzak_Click(); });
    connect(cmdschoen, &QAbstractButton::clicked, this, [this] { cmdschoen_Click(); });
    connect(cmdklomp, &QAbstractButton::clicked, this, [this] { cmdklomp_Click(); });
    connect(cmdwortel, &QAbstractButton::clicked, this, [this] { cmdwortel_Click(); });
    connect(cmdroe, &QAbstractButton::clicked, this, [this] { cmdroe_Click(); });
    connect(cmdpak, &QAbstractButton::clicked, this, [this] { cmdpak_Click(); });
    connect(cmdstaf, &QAbstractButton::clicked, this, [this] { cmdstaf_Click(); });
    connect(cmdboot, &QAbstractButton::clicked, this, [this] { cmdboot_Click(); });
    connect(cmdmaan, &QAbstractButton::clicked, this, [this] { cmdmaan_Click(); });
    connect(cmdmijter, &QAbstractButton::clicked, this, [this] { cmdmijter_Click(); });
    connect(cmdpaard, &QAbstractButton::clicked, this, [this] { cmdpaard_Click(); });
    connect(cmddak, &QAbstractButton::clicked, this, [this] { cmddak_Click(); });
    connect(cmdboek, &QAbstractButton::clicked, this, [this] { cmdboek_Click(); });
    // Only the first letter exists by now; LoadLetterButton connects each of the others as it
    // makes it.
    connect(cmdCHR[0], &QAbstractButton::clicked, this, [this] { cmdCHR_Click(0); });
    connect(cmdcontrole, &QAbstractButton::clicked, this, [this] { cmdcontrole_Click(); });
    connect(cmdstop, &QAbstractButton::clicked, this, [this] { cmdstop_Click(); });
}

void Frmsint::Form_Load()
{
    // The table marks only the letter button as hidden, so the rest must be put away before the
    // first turn.
    centreOnScreenWhenFramed();
    ShowStartState();
}

// Only the start button, over the frames and the mitres: the state after loading and after
// leaving the game.
void Frmsint::ShowStartState()
{
    // The letter row is not touched here. That works because the stop button appears only after a
    // check, which has hidden the letters already. The old answer also stays in the hidden box
    // until the start button clears it.
    imgbeeld[0]->hide();
    lblnaam->hide();
    imgbeloning->hide();
    imgstraf->hide();
    cmdkies->show();
    txtnaam->hide();
    cmdcontrole->hide();
    cmdstop->hide();
    for (PictureButton *b : numberButtons)
        b->hide();
    for (const auto &[index, picture] : imgbeeld.items())
        picture->hide();
}

// --- Start button

void Frmsint::cmdkies_Click()
{
    // The box and strnaam must be emptied together: a leftover strnaam would bring the previous
    // answer back with the first letter clicked.
    txtnaam->setText({});
    strnaam.clear();
    // Undoes the disabling done by the check; a disabled box could not take the focus in
    // ChooseWord.
    txtnaam->setEnabled(true);
    cmdstop->hide();
    imgbeloning->hide();
    imgstraf->hide();
    lblnaam->hide();
    txtnaam->hide();
    // The picture of the last turn stays up beside the verdict, and this is where it goes.
    for (const auto &[index, picture] : imgbeeld.items())
        picture->hide();
    // The start button itself stays visible until a number is chosen; clicking it again just
    // repeats these steps.
    for (PictureButton *b : numberButtons)
        b->show();
}

// --- Number buttons: one procedure, with the picture index and the word of each number

void Frmsint::cmdsint_Click()
{
    // The picture index is the button's number less one. The word is written here as well as in
    // the button's tag and in the Words table, so a changed word must be changed in all of them.
    ChooseWord(0, QStringLiteral("sint"));
}
void Frmsint::cmdpiet_Click()
{
    ChooseWord(1, QStringLiteral("piet"));
}
void Frmsint::cmdzak_Click()
{
    ChooseWord(2, QStringLiteral("zak"));
}
void Frmsint::cmdschoen_Click()
{
    ChooseWord(3, QStringLiteral("schoen"));
}
void Frmsint::cmdklomp_Click()
{
    ChooseWord(4, QStringLiteral("klomp"));
}
void Frmsint::cmdwortel_Click()
{
    // The button's name differs from its word: number 6 shows beeld_peen, and the answer is judged
    // against "peen".
    ChooseWord(5, QStringLiteral("peen"));
}
void Frmsint::cmdroe_Click()
{
    ChooseWord(6, QStringLiteral("roe"));
}
void Frmsint::cmdpak_Click()
{
    ChooseWord(7, QStringLiteral("pak"));
}
void Frmsint::cmdstaf_Click()
{
    ChooseWord(8, QStringLiteral("staf"));
}
void Frmsint::cmdboot_Click()
{
    ChooseWord(9, QStringLiteral("boot"));
}
void Frmsint::cmdmaan_Click()
{
    ChooseWord(10, QStringLiteral("maan"));
}
void Frmsint::cmdmijter_Click()
{
    ChooseWord(11, QStringLiteral("mijter"));
}
void Frmsint::cmdpaard_Click()
{
    ChooseWord(12, QStringLiteral("paard"));
}
void Frmsint::cmddak_Click()
{
    ChooseWord(13, QStringLiteral("dak"));
}
void Frmsint::cmdboek_Click()
{
    ChooseWord(14, QStringLiteral("boek"));
}

void Frmsint::ChooseWord(qint16 picture, const QString &word)
{
    // The row must exist before the check button is shown, since the check goes through all 26
    // letters.
    BuildLetterRow();
    // Screen readers: once picked, a number also tells its word.
    numberButtons[std::size_t(picture)]->setAccessibleDescription(word);
    // The same index serves the button and the picture, so both must keep the order of the
    // numbers, starting at 0.
    imgbeeld[picture]->show();
    lblnaam->show();
    // This is more than display: cmdcontrole_Click reads the word back from the label to judge the
    // answer, so nothing may be added to the text here.
    lblnaam->setText(word);
    txtnaam->show();
    cmdcontrole->show();
    cmdstop->hide();
    // The start button emptied and enabled the box, so the child can type at once.
    txtnaam->setFocus();
    // Hidden after the box has the focus: Qt moves the focus on when the widget holding it is
    // hidden, so hiding the clicked number first could send it to another control for a moment.
    cmdkies->hide();
    for (PictureButton *b : numberButtons)
        b->hide();
}

// --- Letter row

bool Frmsint::LoadLetterButton(qint16 index)
{
    // A letter is made once and kept for later turns. A second one would be connected as well and
    // lie on top of the first.
    if (cmdCHR.contains(index))
        return false;
    PictureButton *first = cmdCHR[0];
    // The parent owns the new button and deletes it, so cmdCHR only needs to hold the pointer.
    auto *b = new PictureButton(first->parentWidget());
    b->copyLookFrom(*first);
    // All letters share one object name, as elements of one control array, and the index property
    // tells them apart.
    b->setObjectName(first->objectName());
    b->setProperty("index", index);
    b->hide();
    // Keyboard order runs along the row, after the previous letter.
    QWidget::setTabOrder(cmdCHR[index - 1], b);
    // The index is captured by value, because the caller's loop counter has moved on by the time
    // of a click.
    connect(b, &QAbstractButton::clicked, this, [this, index] { cmdCHR_Click(index); });
    // Letters must be made in ascending order, since the tab order above looks up the element
    // before this one.
    cmdCHR.insert(index, b);
    return true;
}

void Frmsint::BuildLetterRow()
{
    cmdCHR[0]->show();
    // The step is the button's real width on screen, not the 465 of the table, so the letters stay
    // side by side when rounding to pixels changes that width.
    const float step = float(units::pixelsToTwips(cmdCHR[0]->width()));
    for (qint16 i = 1; i < LetterCount; ++i) {
        // Only the first turn creates the element; on later turns it exists already, which is
        // the normal case and changes nothing.
        LoadLetterButton(i);
        PictureButton *letter = cmdCHR[i];
        // Each place builds on the previous letter, which must have been moved already: with a
        // step of 465 the letters stand at 0, 465, 930 and so on.
        const float left = float(units::pixelsToTwips(cmdCHR[i - 1]->x())) + step;
        letter->move(units::twipsToPixels(left), letter->y());
        // Index 1 gives b and index 25 gives z; the sum is an int and has to be cast back to a
        // character. The a of element 0 comes from the table.
        letter->setText(QString(QChar(char16_t(u'a' + i))));
        letter->show();
    }
}

// Adds one letter to the answer. If a child clicks p, types i on the keyboard and then clicks e,
// the box ends up with "pe".
void Frmsint::cmdCHR_Click(qint16 Index)
{
    // Rebuilt from the letters clicked so far: keyboard edits since the last click are dropped.
    txtnaam->setText(strnaam + cmdCHR[Index]->text());
    // Read back from the box, so that strnaam matches what the box really holds, should it cut or
    // alter the text.
    strnaam = txtnaam->text();
}

// --- Check and stop

void Frmsint::cmdcontrole_Click()
{
    // The trimmed text goes back into the box, so the child sees exactly the answer that is
    // judged.
    txtnaam->setText(answer::trimBlanks(txtnaam->text()));
    // Every element exists here, because the check button is shown only by ChooseWord, after it
    // has built the row.
    for (qint16 i = 0; i < LetterCount; ++i)
        cmdCHR[i]->hide();
    if (answer::isRight(lblnaam->text(), txtnaam->text()))
        imgbeloning->show();
    else
        imgstraf->show();
    // The judged answer is frozen until the start button opens a new turn.
    txtnaam->setEnabled(false);
    cmdcontrole->hide();
    // Both ways on appear together: another word, or leaving the game.
    cmdkies->show();
    cmdstop->show();
}

void Frmsint::cmdstop_Click()
{
    // The splash window appears before this one goes, so there is no moment with neither on
    // screen.
    program().frmSplash().show();
    hide();
    // A disabled window takes no mouse or keyboard input, so mdiForm2 must be enabled for the user
    // to go on there.
    program().mdiForm2().setEnabled(true);
    // Hiding keeps this window and its letter buttons alive, so it is put back to the start state,
    // out of sight, for the next time it is shown.
    ShowStartState();
}
