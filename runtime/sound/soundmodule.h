// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clip.h"
#include "speaker.h"
#include "studio.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Loads the sound module (sinterklaas-sound.so) from the first of paths that has it, and makes
// its player or its studio of the clips. The module stays loaded: the sound library keeps global
// state of its own. Both return null without it, and set why.
namespace sound_module {

// The program's voice. Without the module, why reads "the sound module cannot be loaded (...)".
std::unique_ptr<Speaker> makePlayer(const QStringList &paths, const std::vector<voice::Clip> &clips,
                                    QString *why);
// The recorder's studio. Without the module, why reads "the sound module cannot be loaded: ...".
std::unique_ptr<Studio> makeStudio(const QStringList &paths, const std::vector<voice::Clip> &clips,
                                   QString *why);

} // namespace sound_module
