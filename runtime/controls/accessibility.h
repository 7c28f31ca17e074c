// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace controls {

// Lets assistive technology see picture controls as graphics (or buttons, where the keyboard can
// press them), game windows as windows, the status bar with a text per panel, text boxes read
// whole, the main window's client area as a filler and an announcer as a notification on a
// status bar.
void installAccessibility();

} // namespace controls
