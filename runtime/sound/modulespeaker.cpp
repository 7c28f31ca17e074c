// SPDX-License-Identifier: GPL-3.0-or-later
#include "modulespeaker.h"
#include "soundmodule.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace {

// Qt's platform code ends the process with exit(1) when the display goes. With the voice loaded
// that would run the sound system's global clean-up while its own threads still play, which
// crashes. An exit taken while the application still runs ends the process at once instead; the
// program's own end, after the application is gone, runs the clean-up as usual. Registered after
// the sound system's globals, so that it runs before their clean-up.
void endBeforeSoundCleanUp()
{
    if (QCoreApplication::instance()) {
        std::fflush(nullptr);
        std::_Exit(1);
    }
}

void guardExits()
{
    std::atexit(endBeforeSoundCleanUp);
}

} // namespace

// Lives in the voice's thread: loads the module, makes the player and says the latest clip
// asked for.
class ModuleSpeaker::Voice : public QObject {
public:
    Voice(QStringList modulePaths, std::vector<voice::Clip> clips)
        : modulePaths_(std::move(modulePaths))
        , clips_(std::move(clips))
    {}

    void load()
    {
        QString why;
        player_ = sound_module::makePlayer(modulePaths_, clips_, &why);
        if (player_)
            guardExits();
        // A player without a server yet says why it is silent for now; it tries again with each
        // word, so that a server started later is heard.
        if (!why.isEmpty())
            std::fprintf(stderr, "sinterklaas plays no sound: %s\n", qPrintable(why));
    }

    // From any thread: the player looks at the recordings again before it says the next clip.
    void refresh()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (player_)
                    player_->refresh();
            },
            Qt::QueuedConnection);
    }

    // From any thread. A clip asked for while another waits replaces it: nothing queues up.
    void ask(const voice::Clip &clip)
    {
        std::lock_guard lock(mutex_);
        const bool waiting = pending_.has_value();
        pending_ = clip;
        if (!waiting)
            QMetaObject::invokeMethod(this, &Voice::sayLatest, Qt::QueuedConnection);
    }

private:
    void sayLatest()
    {
        std::optional<voice::Clip> clip;
        {
            std::lock_guard lock(mutex_);
            clip.swap(pending_);
        }
        if (player_ && clip) {
            player_->say(*clip);
            // The sound system makes some of its globals when it first plays.
            if (!playedBefore_) {
                playedBefore_ = true;
                guardExits();
            }
        }
    }

    QStringList modulePaths_;
    std::vector<voice::Clip> clips_;
    std::unique_ptr<Speaker> player_;
    std::mutex mutex_;
    std::optional<voice::Clip> pending_;
    bool playedBefore_ = false;
};

ModuleSpeaker::ModuleSpeaker(QStringList modulePaths, std::vector<voice::Clip> clips)
    : modulePaths_(std::move(modulePaths))
    , clips_(std::move(clips))
{}

ModuleSpeaker::~ModuleSpeaker()
{
    // A thread stuck in the sound system is left to the end of the process.
    if (stop())
        delete thread_;
}

bool ModuleSpeaker::stop()
{
    if (!thread_ || thread_->isFinished())
        return true;
    // The player goes with the voice, in its own thread. The module stays loaded: the sound
    // library keeps global state of its own.
    thread_->quit();
    return thread_->wait(QDeadlineTimer(2000));
}

void ModuleSpeaker::prepareWith(QWidget &window)
{
    // Each game after the first: the player, made as the first was painted, looks again.
    if (thread_) {
        voice_->refresh();
        return;
    }
    QWindow *handle = window.windowHandle();
    if (handle && !handle->isExposed())
        handle->installEventFilter(this);
    else
        start();
}

bool ModuleSpeaker::eventFilter(QObject *watched, QEvent *event)
{
    // The window paints while it handles its first exposure; the voice starts just after.
    if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &ModuleSpeaker::start, Qt::QueuedConnection);
    }
    return false;
}

void ModuleSpeaker::start()
{
    if (thread_)
        return;
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("voice"));
    voice_ = new Voice(modulePaths_, clips_);
    voice_->moveToThread(thread_);
    connect(thread_, &QThread::finished, voice_, &QObject::deleteLater);
    thread_->start();
    QMetaObject::invokeMethod(voice_, &Voice::load, Qt::QueuedConnection);
}

void ModuleSpeaker::say(const voice::Clip &clip)
{
    // Before the first game window is painted nothing has been asked to speak.
    if (voice_)
        voice_->ask(clip);
}
