#pragma once

#include "controls.h"
#include "form.h"

// The word game: pick a number, see its picture and word, copy the word, check it.
class Frmsint : public GameWindow {
    Q_OBJECT
public:
    explicit Frmsint(Program &program);
    static const def::Window &definition();
};
