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

    // Centred, with its inner frame shown: on showing and on each activation.
    void showCentred();
    // The start button: on to the choice screen.
    void start();
};
