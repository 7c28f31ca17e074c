// SPDX-License-Identifier: GPL-3.0-or-later
#include "recorder.h"
#include "fonts.h"
#include "recorderwindow.h"
#include "soundmodule.h"
#include "words.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace app {

int runRecorder(QApplication &app, const QStringList &modulePaths)
{
    // The sound module, as the program's voice loads it; without it the window says why.
    const std::vector<voice::Clip> clips = wordgame::allClips();
    QString why;
    std::unique_ptr<Studio> studio = sound_module::makeStudio(modulePaths, clips, &why);
    if (!studio)
        std::fprintf(stderr, "sinterklaas cannot record: %s\n", qPrintable(why));

    app.setQuitOnLastWindowClosed(true);
    int code = 0;
    {
        RecorderWindow window(studio.get(), why, clips);
        window.show();
        finishFontPreload();
        code = app.exec();
    }
    // The sound system's threads end with the studio, before the application.
    studio.reset();
    return code;
}

} // namespace app
