#pragma once

#include <QString>

// Registers the bundled fonts that the first screens need and maps the definitions' family
// names onto the bundled stand-ins. Returns false when a bundled font could not be loaded.
bool installFonts();

// Registers the stand-in for a family on its first use. Returns false when it could not be
// loaded.
bool ensureFontFor(const QString &family);
