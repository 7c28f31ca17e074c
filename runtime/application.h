#pragma once

// The application-wide set-up that every process showing the program's windows does once, after
// making its QApplication: the style, the bundled fonts, accessibility and the default font.
void setUpApplication();
