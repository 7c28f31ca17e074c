// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Reading the font configuration and the list of the system's fonts are the largest costs on the
// way to the first screen, and need no display: preloadFonts() starts the first on a thread of its
// own (call it first thing in main(), so that it overlaps the connection to the display);
// installFonts() waits for it and starts the second, which overlaps building the first windows
// (the font database lets the first text measured wait for it). finishFontPreload() waits for
// the thread; call it once the first window is shown, before the application can end.
void preloadFonts();
void finishFontPreload();

// Registers the bundled fonts that the first screens need and maps the definitions' family
// names onto the bundled stand-ins. Returns false when a bundled font could not be loaded.
bool installFonts();

// The bundled family that stands in for a definition's family (the family itself if none does),
// registered on its first use. Asking for the stand-in by name spares the font database a
// search through the system's fonts for a family it does not have.
QString standInFor(const QString &family);
