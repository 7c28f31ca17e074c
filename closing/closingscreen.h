// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "childscreen.h"
#include "controls.h"
#include "farewell.h"
#include "progressbar.h"
#include "statusbar.h"

#include <QTimer>

// The closing screen: credits, a scrolling status text and a progress bar; it ends the program.
class ClosingScreen : public ChildScreen {
    Q_OBJECT
public:
    explicit ClosingScreen(WindowHost &program);

    const closing::Farewell &farewell() const { return farewell_; }

protected:
    void onFirstShow() override;
    void onActivated() override;

private:
    void tick();
    // The scrolling text and the count as the model has them.
    void showFarewell();
    // The bar in panel 2 from nought, and the clock running: on showing and on each activation.
    void startProgress();
    void placeProgressBar(bool inStatusBar);
    void startClock();
    // Width of one blank in the window's own font, in twips.
    double blankWidth() const;

    controls::ProgressBar *progressBar_;
    controls::StatusBar *statusBar_;
    controls::Label *creditsLabel_;
    QTimer *clock_;
    closing::Farewell farewell_;
};
