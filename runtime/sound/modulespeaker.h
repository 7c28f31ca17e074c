// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "speaker.h"

#include <QObject>
#include <QStringList>

#include <vector>

class QThread;
class QWidget;

// The program's voice on a desktop with sound. Its player and clips live in the sound module,
// which is loaded once the first window that speaks (a game) has been painted: the welcome and
// choice screens say nothing, so start-up waits for neither the sound library nor the sound server,
// and a session that opens no game never loads them. The module is loaded and plays on a thread
// of its own, so that a sound server that does not answer can never stop the program. Until
// then, and for good when the module or the clips are missing, it says nothing; then, or when
// there is no sound server yet, one line on standard error tells why.
class ModuleSpeaker final : public QObject, public Speaker {
public:
    // modulePaths: where the sound module may lie, tried in order; clips: all it may be asked to
    // say, which the module is given to play.
    ModuleSpeaker(QStringList modulePaths, std::vector<voice::Clip> clips);
    ~ModuleSpeaker() override;

    // Loads the module right after window's first paint; later, has the player look at its
    // recordings again (a game begins).
    void prepareWith(QWidget &window) override;
    void say(const voice::Clip &clip) override;

    // Ends the voice's thread, with the player; false when the sound system holds it beyond a
    // short wait (the process should then end without waiting for it).
    bool stop();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start();

    QStringList modulePaths_;
    std::vector<voice::Clip> clips_;
    QThread *thread_ = nullptr;
    class Voice;
    Voice *voice_ = nullptr; // lives in thread_
};
