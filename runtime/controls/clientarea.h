// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;
class QWidget;

namespace controls {

// What screen readers see of the main window's client area: a filler that holds the child
// screens. Qt shows it as a layered pane, which Orca names ("gelaagd paneel") each time the main
// window takes the focus; a filler it passes over, as it does the screens' own containers.
// (area is a QMdiArea; none for another widget.)
QAccessibleInterface *clientAreaAccessibility(QWidget *area);

} // namespace controls
