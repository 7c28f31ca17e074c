// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The controls the window definitions use that Qt lacks or draws differently, one file each, and
// what they share: the classic look, places in twips at a window's scale, runs of presses, the
// keyboard's focus marks and what screen readers see of them.
#include "accessibility.h"
#include "announcer.h"
#include "focusmarks.h"
#include "frame.h"
#include "label.h"
#include "look.h"
#include "picturebutton.h"
#include "picturecontrol.h"
#include "pressrun.h"
#include "scale.h"
#include "shape.h"
#include "textbox.h"
