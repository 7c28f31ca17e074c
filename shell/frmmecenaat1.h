// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "childscreen.h"
#include "controls.h"

// The welcome screen: the program's start object.
class Frmmecenaat1 : public ChildScreen {
    Q_OBJECT
public:
    explicit Frmmecenaat1(WindowHost &program);

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    ControlArray<controls::Frame> Frame1;
    controls::PictureButton *cmdkombinnen;

    void cmdkombinnen_Click();
};
