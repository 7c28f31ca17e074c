// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QKeyEvent;

namespace controls {

// Buttons show a strong focus mark while the keyboard is in use (a key was the last input),
// and the style's faint one, as before, while the mouse is. Watches the input to tell.
void installFocusMarks();
bool keyboardInUse();

// Enter and keypad Enter press a control as Space does.
bool isEnter(const QKeyEvent *e);

} // namespace controls
