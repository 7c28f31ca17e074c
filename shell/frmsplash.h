// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "childscreen.h"
#include "controls.h"

// The choice screen: the way to the two games and to the closing screen.
class FrmSplash : public ChildScreen {
    Q_OBJECT
public:
    explicit FrmSplash(WindowHost &program);

protected:
    void Form_Load() override;

private:
    controls::PictureButton *Command1;
    controls::PictureButton *cmdmin;
    controls::PictureButton *cmdplus;

    void cmdplus_Click();
    void cmdmin_Click();
    void Command1_Click();
    // "woord" and "memo" alike: the game shown and enabled, the main window disabled, this
    // screen hidden.
    void OpenGame(Role game);
};
