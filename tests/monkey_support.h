#pragma once

// Helpers shared by the long-running reliability tests: a repeatable random source, a view of
// the memory game's state, and a way to keep the closing screen's timer from ticking by itself.
#include "frmmemory.h"
#include "random.h"

#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <random>

namespace reliability {

// Draws from a seeded generator. The program reseeds from the clock when the memory game opens;
// here that is only counted, so that a run with the same seed deals the same cards.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(quint64 seed)
        : engine_(seed)
    {}
    void reseed() override { ++reseeds_; }
    float next() override
    {
        ++draws_;
        // 24 random bits: every value a float can hold exactly in [0, 1).
        return float(engine_() >> 40) * 0x1p-24f;
    }
    qint64 draws() const { return draws_; }
    qint64 reseeds() const { return reseeds_; }

private:
    std::mt19937_64 engine_;
    qint64 draws_ = 0;
    qint64 reseeds_ = 0;
};

// Swallows the timer events of the closing screen's Timer1, so that its ticks come only from
// the test, which calls Timer1_Timer itself. Whether the timer is running stays the program's.
class MuteClosingTimer : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::Timer && qobject_cast<QTimer *>(watched) &&
               watched->objectName() == QLatin1String("Timer1");
    }
};

// A size from /proc/self/status, such as "VmRSS:", in KiB; -1 when it cannot be read.
inline qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    return -1;
}

} // namespace reliability

// Reads the memory game's private state; the window names it a friend.
class MemoryProbe {
public:
    explicit MemoryProbe(const FrmMemory &w)
        : w_(w)
    {}
    qint16 cardFace(int i) const { return w_.CardFace(i); }
    qint16 pick(int i) const { return w_.Pick(i); }
    qint16 pickState() const { return w_.PickState; }
    qint16 guessCount() const { return w_.GuessCount; }
    qint16 pairsLeft() const { return w_.PairsLeft; }

private:
    const FrmMemory &w_;
};
