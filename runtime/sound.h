#pragma once

#include "speaker.h"

#include <QObject>
#include <QStringList>

#include <memory>

class QWidget;

// The program's voice on a desktop with sound. Its player and clips live in the sound module,
// which is loaded once the first window that speaks (a game) has been painted: the welcome and
// choice screens say nothing, so start-up waits for neither Qt Multimedia nor the sound server,
// and a session that opens no game never loads them. Until then, and for good when the module,
// the sound device or the clips are missing, it says nothing; then one line on standard error
// tells why.
class ModuleSpeaker final : public QObject, public Speaker {
public:
    // modulePaths: where the sound module may lie, tried in order.
    explicit ModuleSpeaker(QStringList modulePaths);
    ~ModuleSpeaker() override;

    // Loads the module right after window's first paint.
    void prepareWith(QWidget &window) override;
    // Loads the module now; false when there is no sound.
    bool load();

    void say(const QString &clip) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList modulePaths_;
    std::unique_ptr<Speaker> player_;
    bool tried_ = false;
};
