#pragma once

#include "controls.h"
#include "form.h"

// The memory game: sixteen cards, eight pairs, a turn counter.
class FrmMemory : public GameWindow {
    Q_OBJECT
public:
    explicit FrmMemory(Program &program);
    static const def::Window &definition();
};
