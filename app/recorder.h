// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QApplication;

namespace app {

// The recorder (sinterklaas --opnemen): loads the sound module from the first of modulePaths that
// has it, shows the teacher's window and runs until it is closed.
int runRecorder(QApplication &app, const QStringList &modulePaths);

} // namespace app
