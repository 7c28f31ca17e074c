// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenwatch.h"

#include <QGuiApplication>
#include <QScreen>

// Gathers bursts of screen changes into one report. Signals from screens present at the start,
// from those added later and from the application all end in changed(), which restarts a
// single-shot timer of 0 ms, so the report runs from the event loop and not inside a signal. The
// same call stamps the time that settling() measures from.
ScreenWatch::ScreenWatch(std::function<void()> report)
    : report_(std::move(report))
{
    settle_.setSingleShot(true);
    settle_.setInterval(0);
    connect(&settle_, &QTimer::timeout, this, [this] { report_(); });
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        watch(screen);
        changed();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &ScreenWatch::changed);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &ScreenWatch::changed);
}

void ScreenWatch::watch(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, &ScreenWatch::changed);
    connect(screen, &QScreen::availableGeometryChanged, this, &ScreenWatch::changed);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &ScreenWatch::changed);
}

void ScreenWatch::changed()
{
    lastChange_.start();
    settle_.start();
}

bool ScreenWatch::settling() const
{
    constexpr int SettleMs = 1500;
    // Before the first change the timer is invalid, so start-up does not count as settling.
    return lastChange_.isValid() && lastChange_.elapsed() < SettleMs;
}
