#pragma once

#include "controls.h"
#include "form.h"

// The closing screen: credits, a scrolling status text and a progress bar; it ends the program.
class Frminfo : public ChildScreen {
    Q_OBJECT
public:
    explicit Frminfo(Program &program);
    static const def::Window &definition();
};
