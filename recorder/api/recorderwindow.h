// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clip.h"
#include "studio.h"

#include <QTimer>
#include <QWidget>

#include <vector>

class LevelMeter;
class QLabel;
class QPushButton;

// The recorder (sinterklaas --opnemen): a window for the teacher, not for the children, with a
// row for each clip the program says: its picture and word, where its voice comes from now, and
// Luister (as the children hear it), Opnemen (a second press, or ten seconds, stops and keeps the
// recording), Luister naar opname (the recording as it was made) and Wissen (back to the school's
// recording or the built-in voice). Escape, or closing the window, while recording forgets the
// recording. What went wrong, or went well, is said in a line above the rows.
class RecorderWindow : public QWidget {
    Q_OBJECT
public:
    // studio is null where the sound module could not be loaded; why then says why.
    RecorderWindow(Studio *studio, const QString &why, std::vector<voice::Clip> clips,
                   QWidget *parent = nullptr);
    ~RecorderWindow() override;

    // The row that records, or -1.
    int recordingRow() const { return recording_; }

    // How often the level meter is read while recording.
    static constexpr int PollMs = 40;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Row {
        voice::Clip clip;
        QLabel *source = nullptr;
        LevelMeter *meter = nullptr;
        QLabel *time = nullptr;
        QPushButton *listen = nullptr;
        QPushButton *record = nullptr;
        QPushButton *listenToRecording = nullptr;
        QPushButton *erase = nullptr;
        bool hasOwn = false;
    };
    enum class Tone { Hint, Done, Working, Trouble };

    QWidget *makeRows();
    void listen(int row);
    void pressRecord(int row);
    void listenToRecording(int row);
    void askToErase(int row);
    void erase(int row);
    void poll();
    void finishRecording();
    void cancelRecording();
    // A row's recording is over: Opnemen again, its voice instead of the meter.
    void showIdle(Row &r);
    void showRows();
    void tell(const QString &message, Tone tone);
    // Says what went wrong with the row's clip, in the window and on standard error.
    void trouble(const Studio::Result &result, int row);
    QString quoted(int row) const;

    Studio *studio_;
    std::vector<Row> rows_;
    QLabel *message_ = nullptr;
    QTimer poll_;
    int recording_ = -1;
    double loudestTake_ = -1000;
};
