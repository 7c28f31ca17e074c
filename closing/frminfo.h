// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "childscreen.h"
#include "controls.h"
#include "progressbar.h"
#include "statusbar.h"

#include <QTimer>

// The closing screen: credits, a scrolling status text and a progress bar; it ends the program.
class Frminfo : public ChildScreen {
    Q_OBJECT
public:
    explicit Frminfo(WindowHost &program);

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Timer1_Timer();
    void PlaceProgressBar(bool InStatusBar);
    void enableTimer1();
    // Width of one blank in the window's own font, in twips.
    double blankWidth() const;

    controls::ProgressBar *ProgressBar1;
    controls::StatusBar *StatusBar1;
    controls::Label *lblgeld;
    QTimer *Timer1;

    // Timer ticks handled since the screen was loaded.
    qint32 Ticks = 0;
};
