// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPointer>

#include <optional>

class QScreen;
class QWindow;

// What the runtime asks of the desktop beyond what Qt offers. Only the X11 platform answers;
// elsewhere every answer is "unknown" and the callers keep to Qt's own view.
namespace desktop {

// Whether a window manager runs on the display; nullopt where that cannot be told.
std::optional<bool> windowManagerRuns();

// The screen the desktop calls its primary one. Qt 6.4 takes the last of the display's monitors
// for it where the desktop set them up as monitors of their own (a projector beside a screen);
// the display itself knows better. Elsewhere Qt's primary screen.
QScreen *primaryScreen();

// The frame the window manager will give a window that is not mapped yet, asked of it before
// mapping (_NET_REQUEST_FRAME_EXTENTS). Waits at most waitMs for the answer; nullopt when none
// came, or when the window manager answered with no frame at all, which some give for every
// unmapped window.
std::optional<QMargins> askFrameExtents(QWindow *window, int waitMs);

// Reports what the X server says about one window: the window manager changed its frame, or
// someone other than the program destroyed it.
class WindowWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit WindowWatch(QWindow *window, QObject *parent = nullptr);
    ~WindowWatch() override;

    // Whether the platform reports anything here (X11).
    bool isActive() const { return frameExtentsAtom_ != 0; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // Queued: Qt has taken in the event before the receivers run.
    void frameChanged();
    void destroyedFromOutside();

private:
    QPointer<QWindow> window_;
    quint32 frameExtentsAtom_ = 0;
};

} // namespace desktop
