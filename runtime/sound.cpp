#include "sound.h"

#include "application.h"

#include <QEvent>
#include <QLibrary>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <utility>

namespace {

// Qt Multimedia reports a missing sound server in several lines of its own; while the player
// is made they are held back, so that a desktop without sound gets the program's one line.
HeldMessages held;
void hold(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    held.emplace_back(type, message);
}

} // namespace

ModuleSpeaker::ModuleSpeaker(QStringList modulePaths)
    : modulePaths_(std::move(modulePaths))
{}

// The module stays loaded: Qt Multimedia keeps threads and global state of its own.
ModuleSpeaker::~ModuleSpeaker() = default;

void ModuleSpeaker::prepareWith(QWidget &window)
{
    if (tried_)
        return;
    QWindow *handle = window.windowHandle();
    if (handle && !handle->isExposed())
        handle->installEventFilter(this);
    else
        QTimer::singleShot(0, this, &ModuleSpeaker::load);
}

bool ModuleSpeaker::eventFilter(QObject *watched, QEvent *event)
{
    // The window paints while it handles its first exposure; the module is loaded just after.
    if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, &ModuleSpeaker::load);
    }
    return false;
}

bool ModuleSpeaker::load()
{
    if (std::exchange(tried_, true))
        return player_ != nullptr;
    QString why;
    MakePlayer *make = nullptr;
    QStringList tried;
    for (const QString &path : modulePaths_) {
        QLibrary module(path);
        make = reinterpret_cast<MakePlayer *>(module.resolve(MakePlayerSymbol));
        if (make)
            break;
        tried.push_back(module.errorString());
    }
    if (!make) {
        why = QStringLiteral("the sound module cannot be loaded (%1)").arg(tried.join(QStringLiteral("; ")));
    } else {
        const QtMessageHandler previous = qInstallMessageHandler(hold);
        player_.reset(make(&why));
        qInstallMessageHandler(previous);
        const HeldMessages messages = std::exchange(held, {});
        if (player_)
            passOn(messages);
    }
    if (!player_)
        std::fprintf(stderr, "sinterklaas plays no sound: %s\n", qPrintable(why));
    return player_ != nullptr;
}

void ModuleSpeaker::say(const QString &clip)
{
    if (player_)
        player_->say(clip);
}
