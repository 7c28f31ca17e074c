#pragma once

#include "controls.h"
#include "form.h"

#include <array>

// The word game: pick a number, see its picture and word, copy the word, check it.
class Frmsint : public GameWindow {
    Q_OBJECT
public:
    explicit Frmsint(Program &program);
    static const def::Window &definition();

    controls::PictureButton *cmdkies;
    controls::PictureButton *cmdcontrole;
    controls::PictureButton *cmdstop;
    controls::TextBox *txtnaam;
    controls::Label *lblnaam;
    controls::PictureControl *imgbeloning;
    controls::PictureControl *imgstraf;
    controls::Shape *Shape1;
    controls::Shape *Shape2;
    controls::PictureControl *Image2;
    ControlArray<controls::PictureControl> imgbeeld;

    // The number buttons 1 to 15.
    controls::PictureButton *cmdsint;
    controls::PictureButton *cmdpiet;
    controls::PictureButton *cmdzak;
    controls::PictureButton *cmdschoen;
    controls::PictureButton *cmdklomp;
    controls::PictureButton *cmdwortel;
    controls::PictureButton *cmdroe;
    controls::PictureButton *cmdpak;
    controls::PictureButton *cmdstaf;
    controls::PictureButton *cmdboot;
    controls::PictureButton *cmdmaan;
    controls::PictureButton *cmdmijter;
    controls::PictureButton *cmdpaard;
    controls::PictureButton *cmddak;
    controls::PictureButton *cmdboek;
    // The same fifteen in the order of their numbers.
    const std::array<controls::PictureButton *, 15> numberButtons;

    // The letter row: element 0 comes with the window, 1 to 25 are made by the first turn.
    ControlArray<controls::PictureButton> cmdCHR;

protected:
    void Form_Load() override;

private:
    void cmdkies_Click();
    void cmdsint_Click();
    void cmdpiet_Click();
    void cmdzak_Click();
    void cmdschoen_Click();
    void cmdklomp_Click();
    void cmdwortel_Click();
    void cmdroe_Click();
    void cmdpak_Click();
    void cmdstaf_Click();
    void cmdboot_Click();
    void cmdmaan_Click();
    void cmdmijter_Click();
    void cmdpaard_Click();
    void cmddak_Click();
    void cmdboek_Click();
    void cmdCHR_Click(qint16 Index);
    void cmdcontrole_Click();
    void cmdstop_Click();

    // What every number button does, with the index of its picture and its word.
    void ChooseWord(qint16 picture, const QString &word);
    void BuildLetterRow();
    void ShowStartState();
    // Creates element index of the letter row as an invisible copy of element 0; false, and
    // nothing changes, when the element exists already.
    bool LoadLetterButton(qint16 index);

    // The letters entered with the letter buttons since the start button was last pressed.
    QString strnaam;
};
