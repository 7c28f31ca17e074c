// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "childscreen.h"
#include "controls.h"

// The welcome screen: the program's start object.
class WelcomeScreen : public ChildScreen {
    Q_OBJECT
public:
    explicit WelcomeScreen(WindowHost &program);

protected:
    void onFirstShow() override;
    void onActivated() override;

private:
    ControlArray<controls::Frame> frame_;
    controls::PictureButton *startButton_;

    void start();
};
