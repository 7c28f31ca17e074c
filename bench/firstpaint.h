#pragma once

// Start-up measurement: when SINT_BENCH_FIRST_PAINT names a widget, the process prints the wall
// clock at the first paint into that widget (or its children) and its peak memory so far, then leaves at
// once.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace bench {

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QString widgetName)
        : name_(std::move(widgetName))
    {}

    static void installIfAsked(QCoreApplication &app)
    {
        const QString name = qEnvironmentVariable("SINT_BENCH_FIRST_PAINT");
        if (!name.isEmpty())
            app.installEventFilter(new FirstPaint(name));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_ && paintsInto(watched)) {
            seen_ = true;
            // Once the paint has been delivered and flushed to the screen.
            QTimer::singleShot(0, [] { report(); });
        }
        return false;
    }

private:
    // The named widget or one of its children: an opaque child may cover it all.
    bool paintsInto(QObject *o) const
    {
        for (; o; o = o->parent())
            if (o->objectName() == name_)
                return true;
        return false;
    }

    static void report()
    {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        long peakKb = -1;
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n'))
                if (line.startsWith("VmHWM:"))
                    peakKb = line.mid(6).trimmed().split(' ').first().toLong();
        }
        std::printf("first_paint_ns=%lld peak_kb=%ld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec,
                    peakKb);
        std::fflush(stdout);
        std::_Exit(0);
    }

    QString name_;
    bool seen_ = false;
};

} // namespace bench
