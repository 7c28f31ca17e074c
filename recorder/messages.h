// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the recorder tells the teacher, and what it writes on standard error for whoever looks
// after the computer.
#include "studio.h"

#include <QString>

// A path as the teacher knows it: the home folder as ~.
QString shownPath(const QString &path);
// The window's message for a problem (Dutch), about what was being done to which word; ownFolder
// is where the teacher's recordings go. The system's own words (in English) only where nothing
// else says what happened.
QString troubleMessage(const Studio::Result &result, const QString &word, const QString &ownFolder);
// The problem in a few English words, with the system's own, for standard error.
QString troubleLine(const Studio::Result &result);
