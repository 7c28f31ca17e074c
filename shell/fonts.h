#pragma once

// Registers the bundled fonts and maps the definitions' family names onto them.
// Returns false when a bundled font could not be loaded.
bool installFonts();
