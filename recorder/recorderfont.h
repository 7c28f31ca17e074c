// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fonts.h"

#include <QFont>

// The recorder's text: the window's sans-serif at a size in pixels, the same on every screen.
inline QFont recorderFont(int pixels, bool bold = false)
{
    QFont f(standInFor(QStringLiteral("Arial")));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}
