// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QWidget>

// How loud the microphone is while a teacher records: a bar from -60 to 0 dB of full scale, in
// three zones (too soft, good, too loud), that rises at once with a peak and falls back at 20 dB
// a second, as a broadcaster's peak meter does, with the highest peak of the last two seconds
// marked.
class LevelMeter : public QWidget {
    Q_OBJECT
public:
    static constexpr double Lowest = -60.0;
    // The zones' borders: below TooSoft a word is hard to tell from the room; from TooLoud on it
    // may be clipped.
    static constexpr double TooSoft = -30.0;
    static constexpr double TooLoud = -3.0;

    explicit LevelMeter(QWidget *parent = nullptr);

    // The highest peak since the last call, in dB of full scale.
    void addPeak(double db);
    void reset();
    // What the bar shows now, and its mark.
    double shown() const { return shown_; }
    double held() const { return held_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    double shown_ = Lowest;
    double held_ = Lowest;
    QElapsedTimer sinceShown_;
    QElapsedTimer sinceHeld_;
};
