// SPDX-License-Identifier: GPL-3.0-or-later
#include "recorder.h"
#include "fonts.h"
#include "recorderwindow.h"
#include "studio.h"
#include "voiceclips.h"

#include <QApplication>
#include <QLibrary>

#include <cstdio>
#include <memory>

namespace app {

int runRecorder(QApplication &app, const QStringList &modulePaths)
{
    // The sound module, as the program's voice loads it; without it the window says why.
    QStringList errors;
    std::unique_ptr<Studio> studio;
    QString why;
    for (const QString &path : modulePaths) {
        QLibrary module(path);
        if (auto *make = reinterpret_cast<MakeStudio *>(module.resolve(MakeStudioSymbol))) {
            studio.reset(make(&why));
            break;
        }
        errors.push_back(module.errorString());
    }
    if (!studio && why.isEmpty())
        why = QStringLiteral("the sound module cannot be loaded: %1").arg(errors.join(QStringLiteral("; ")));
    if (!studio)
        std::fprintf(stderr, "sinterklaas cannot record: %s\n", qPrintable(why));

    app.setQuitOnLastWindowClosed(true);
    int code = 0;
    {
        RecorderWindow window(studio.get(), why, voiceClips());
        window.show();
        finishFontPreload();
        code = app.exec();
    }
    // The sound system's threads end with the studio, before the application.
    studio.reset();
    return code;
}

} // namespace app
