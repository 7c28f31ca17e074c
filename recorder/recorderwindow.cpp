// SPDX-License-Identifier: GPL-3.0-or-later
#include "recorderwindow.h"
#include "catalogue.h"
#include "levelmeter.h"
#include "messages.h"
#include "recorderfont.h"

#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <utility>

// Takes the teacher through one recording at a time. recording_ is the state that all turns on:
// pressRecord sets it and starts poll_, poll feeds the meter and notices the end, and
// finishRecording or cancelRecording sets it back to -1 before the rows are shown again. The
// studio does the work on sound and files; a result that is not ok goes through trouble to the
// message line and standard error. Without a studio the rows' buttons are disabled, which is why
// their handlers use studio_ unchecked.
RecorderWindow::RecorderWindow(Studio *studio, const QString &why, std::vector<voice::Clip> clips,
                               QWidget *parent)
    : QWidget(parent)
    , studio_(studio)
{
    setObjectName(QStringLiteral("recorder"));
    setWindowTitle(QStringLiteral("Sinterklaas: stem opnemen"));
    // Set before any child is made: makeRows measures its buttons in this font, and showIdle goes
    // back to it.
    setFont(recorderFont(14));
    // Comes before makeRows, which adds the widgets to the rows it finds here.
    for (voice::Clip &c : clips)
        rows_.push_back(Row{std::move(c)});

    auto *heading = new QLabel(QStringLiteral("Uw eigen stem voor Sinterklaas"));
    heading->setFont(recorderFont(22, true));
    auto *intro = new QLabel(QStringLiteral(
        "Spreek de woorden zelf in: de kinderen horen dan uw stem in plaats van de computerstem. "
        "Druk bij een woord op <b>Opnemen</b>, zeg het woord duidelijk en druk op <b>Stop</b>. "
        "Na 10 seconden stopt de opname vanzelf; met Esc breekt u haar af."));
    intro->setWordWrap(true);
    // Room for two lines, always: the rows must not move under the pointer between Opnemen and Stop.
    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    message_->setMargin(6);
    // Messages can hold paths and the system's words, so a < in them is shown as it stands and not
    // read as markup.
    message_->setTextFormat(Qt::PlainText);
    message_->setAutoFillBackground(true);
    message_->setFrameShape(QFrame::Box);

    auto *scroll = new QScrollArea;
    QWidget *rows = makeRows();
    scroll->setWidget(rows);
    // Lets the rows widen with the window; with a fixed size the stretching column would have
    // nothing to share out.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::StyledPanel);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *folder = new QLabel(
        QStringLiteral("Uw opnames staan in %1").arg(shownPath(studio_ ? studio_->ownFolder() : QString())));
    folder->setObjectName(QStringLiteral("folder"));
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folder->setVisible(studio_ != nullptr);
    auto *close = new QPushButton(QStringLiteral("Sluiten"));
    close->setObjectName(QStringLiteral("close"));
    // Goes by way of closeEvent, so that Sluiten drops a running recording as the window's own
    // close button does.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *footer = new QHBoxLayout;
    footer->addWidget(folder, 1);
    footer->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);
    layout->addWidget(heading);
    layout->addWidget(intro);
    layout->addWidget(message_);
    layout->addWidget(scroll, 1);
    layout->addLayout(footer);

    // Two lines plus the margin and frame on both sides: with a line spacing of 17 and a frame of
    // 1 that is 34 + 12 + 2 + 2 = 50. Measured only now, since the layout has made the label a
    // child of the window and so given it the window's font.
    message_->setFixedHeight(2 * message_->fontMetrics().lineSpacing() + 2 * message_->margin() +
                             2 * message_->frameWidth() + 2);
    // Every row in view where the screen is tall enough; the rows scroll on a smaller one.
    const QSize allRows = rows->sizeHint() + QSize(2 * scroll->frameWidth(), 2 * scroll->frameWidth());
    // There is no horizontal scroll bar, so the width must hold a whole row and the vertical bar
    // beside it.
    scroll->setMinimumWidth(allRows.width() + scroll->verticalScrollBar()->sizeHint().width());
    // Never asks for more than five buttons' height, so that the window can shrink on a small
    // screen. Uses the first row, so clips must not be empty.
    scroll->setMinimumHeight(std::min(allRows.height(), 5 * rows_.front().record->sizeHint().height()));
    // The layout's height with the scroll area's own hint replaced by that of all the rows: 500 -
    // 200 + 700 = 1000. With 768 pixels available, room is 704 and the window gets that.
    const int wanted = layout->sizeHint().height() - scroll->sizeHint().height() + allRows.height();
    const int room = screen()->availableGeometry().height() - 64; // the window manager's frame
    resize(layout->sizeHint().width(), std::min(wanted, room));

    poll_.setInterval(PollMs);
    connect(&poll_, &QTimer::timeout, this, &RecorderWindow::poll);

    if (!studio_) {
        tell(QStringLiteral("Opnemen en luisteren kan nu niet: het geluid van het programma ontbreekt (%1). "
                            "Installeer het programma opnieuw.")
                 .arg(why),
             Tone::Trouble);
        for (Row &r : rows_)
            for (QPushButton *b : {r.listen, r.record, r.listenToRecording, r.erase})
                b->setEnabled(false);
        // Ends before showRows, which needs a studio.
        return;
    }
    tell(QStringLiteral("Kies een woord en druk op Opnemen, of op Luister om te horen hoe het nu klinkt."),
         Tone::Hint);
    showRows();
}

// For a window destroyed without being closed first. The studio is not owned here and must outlive
// the window. The widgets are left alone, as they are about to go.
RecorderWindow::~RecorderWindow()
{
    if (recording_ >= 0 && studio_)
        studio_->cancel();
}

QString RecorderWindow::quoted(int row) const
{
    return QStringLiteral("\u2018%1\u2019").arg(rows_[std::size_t(row)].clip.text());
}

void RecorderWindow::tell(const QString &message, Tone tone)
{
    message_->setText(message);
    // Background and text (and the frame, drawn in the text's colour), by tone.
    static const std::pair<QColor, QColor> colours[] = {
        {QColor(0xf2, 0xf4, 0xf7), QColor(0x3c, 0x44, 0x50)}, // hint
        {QColor(0xe3, 0xf4, 0xe1), QColor(0x1d, 0x4d, 0x24)}, // done
        {QColor(0xff, 0xf2, 0xa8), QColor(0x4d, 0x33, 0x00)}, // working
        {QColor(0xfd, 0xe2, 0xe2), QColor(0x6b, 0x12, 0x12)}, // trouble
    };
    QPalette p = message_->palette();
    // The tone's value is the index, so the table must keep the order of Tone: Working is 2, the
    // third pair.
    p.setColor(QPalette::Window, colours[int(tone)].first);
    p.setColor(QPalette::WindowText, colours[int(tone)].second);
    message_->setPalette(p);
}

void RecorderWindow::trouble(const Studio::Result &result, int row)
{
    tell(troubleMessage(result, quoted(row), studio_->ownFolder()), Tone::Trouble);
    // And in English, with the system's own words, for whoever looks after the computer.
    std::fprintf(stderr, "sinterklaas: the recording of %s: %s\n",
                 qPrintable(rows_[std::size_t(row)].clip.text()), qPrintable(troubleLine(result)));
}

// Says nothing when it succeeds, so the message already in the window stays.
void RecorderWindow::listen(int row)
{
    const Studio::Result r = studio_->listen(rows_[std::size_t(row)].clip);
    if (!r.ok())
        trouble(r, row);
}

void RecorderWindow::listenToRecording(int row)
{
    const Studio::Result r = studio_->listenToRecording(rows_[std::size_t(row)].clip);
    if (!r.ok())
        trouble(r, row);
}

// Starts or stops, by whether this row is the one recording; a press for another row meanwhile is
// ignored.
void RecorderWindow::pressRecord(int row)
{
    if (recording_ == row) {
        finishRecording();
        return;
    }
    if (recording_ >= 0)
        return;
    Row &r = rows_[std::size_t(row)];
    const Studio::Result started = studio_->record(r.clip);
    // Nothing has changed yet at this point, so a failed start leaves the rows idle without any
    // undoing.
    if (!started.ok()) {
        trouble(started, row);
        return;
    }
    // Set before showRows, which reads it to switch off the buttons of all rows.
    recording_ = row;
    // Far below the meter's lowest, so that the first finite peak replaces it. If none comes, the
    // take counts as too soft.
    loudestTake_ = -1000;
    showRows();
    // showRows has just disabled this button too, but it must work as Stop.
    r.record->setEnabled(true);
    r.record->setText(QStringLiteral("Stop"));
    QFont bold = r.record->font();
    bold.setBold(true);
    r.record->setFont(bold);
    r.record->setAccessibleName(QStringLiteral("Stop: ") + r.clip.text());
    // Disabling the button took the focus from it; with the focus back, the space bar can stop the
    // recording.
    r.record->setFocus();
    r.source->hide();
    // Clears the level and the mark left by the row's previous take.
    r.meter->reset();
    r.meter->show();
    r.time->setText(QStringLiteral("nog %1 s").arg(Studio::LongestTake));
    r.time->show();
    tell(QStringLiteral("Zeg nu: %1. Druk daarna op Stop.").arg(quoted(row)), Tone::Working);
    poll_.start();
}

void RecorderWindow::poll()
{
    if (recording_ < 0)
        return;
    Row &r = rows_[std::size_t(recording_)];
    const Studio::Level level = studio_->level();
    // The meter takes any value and shows one that is not finite as its lowest; the loudest peak
    // below counts finite ones only.
    r.meter->addPeak(level.peakDb);
    if (std::isfinite(level.peakDb))
        loudestTake_ = std::max(loudestTake_, level.peakDb);
    // What is left, so that the teacher sees the end coming.
    const int left = int(std::ceil(std::max(0.0, Studio::LongestTake - level.seconds)));
    // Rounded up, so that 0 appears only when the time is over: after 9.2 of 10 seconds it still
    // says 1.
    r.time->setText(QStringLiteral("nog %1 s").arg(left));
    // Ten seconds, or the microphone gone.
    if (!level.recording)
        finishRecording();
}

// Reached from the second press and from poll, when the studio has stopped by itself; both keep
// what was recorded.
void RecorderWindow::finishRecording()
{
    if (recording_ < 0)
        return;
    poll_.stop();
    // Back to -1 before showIdle, so that showRows finds the window idle and enables the buttons;
    // the local row still says which clip it was.
    const int row = std::exchange(recording_, -1);
    Row &r = rows_[std::size_t(row)];
    // The end of what was said, not yet asked for.
    const double last = studio_->level().peakDb;
    if (std::isfinite(last))
        loudestTake_ = std::max(loudestTake_, last);
    const Studio::Result kept = studio_->keep();
    // Before the result is judged, so that the row is usable again after a failure too.
    showIdle(r);
    if (!kept.ok()) {
        trouble(kept, row);
        return;
    }
    QString done = QStringLiteral("De opname van %1 is bewaard: dit horen de kinderen nu.").arg(quoted(row));
    // Stricter than the meter's red zone, which begins at -3: a loudest peak of -2 was red on the
    // meter but brings no warning, -0.2 does. One of -35 lies below TooSoft and is called soft,
    // and -10 gets neither remark.
    if (loudestTake_ >= -0.5)
        done += QStringLiteral(
            " Ze was wel te hard en klinkt misschien vervormd: spreek wat verder van de microfoon "
            "en neem opnieuw op.");
    else if (loudestTake_ < LevelMeter::TooSoft)
        done += QStringLiteral(
            " Ze was wel zacht: het programma maakt haar even luid als de andere woorden, maar "
            "dichter bij de microfoon klinkt ze beter.");
    tell(done, Tone::Done);
}

// Undoes what pressRecord did to the row. recording_ must be -1 by now, or the showRows at the end
// would leave the buttons disabled.
void RecorderWindow::showIdle(Row &r)
{
    r.record->setText(QStringLiteral("Opnemen"));
    r.record->setFont(font());
    r.record->setAccessibleName(QStringLiteral("Opnemen: ") + r.clip.text());
    r.meter->hide();
    r.time->hide();
    r.source->show();
    showRows();
}

// Does nothing when no row records, so closeEvent can call it without asking.
void RecorderWindow::cancelRecording()
{
    if (recording_ < 0)
        return;
    poll_.stop();
    const int row = std::exchange(recording_, -1);
    Row &r = rows_[std::size_t(row)];
    // The studio drops the take before the rows are shown, so that they show the voice that was
    // there before.
    studio_->cancel();
    showIdle(r);
    tell(QStringLiteral("De opname van %1 is afgebroken; er is niets veranderd.").arg(quoted(row)),
         Tone::Done);
}

void RecorderWindow::askToErase(int row)
{
    auto *ask =
        new QMessageBox(QMessageBox::Question, QStringLiteral("Opname wissen"),
                        QStringLiteral("Uw opname van %1 wissen? De kinderen horen dan weer de opname van de "
                                       "school of de computerstem.")
                            .arg(quoted(row)),
                        QMessageBox::NoButton, this);
    ask->setObjectName(QStringLiteral("askErase"));
    ask->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *yes = ask->addButton(QStringLiteral("Wissen"), QMessageBox::AcceptRole);
    yes->setObjectName(QStringLiteral("eraseYes"));
    QPushButton *no = ask->addButton(QStringLiteral("Niet wissen"), QMessageBox::RejectRole);
    no->setObjectName(QStringLiteral("eraseNo"));
    // Enter, pressed in haste, then erases nothing.
    ask->setDefaultButton(no);
    // The answer comes later, so the row and the button are captured by value. Any button but yes
    // leaves the recording alone.
    connect(ask, &QMessageBox::buttonClicked, this, [this, row, yes](QAbstractButton *pressed) {
        if (pressed == yes)
            erase(row);
    });
    // Returns at once instead of waiting for the answer; the box deletes itself when it closes.
    ask->open();
}

void RecorderWindow::erase(int row)
{
    const Studio::Result r = studio_->erase(rows_[std::size_t(row)].clip);
    // Also after a failure, so that the row shows what is really there.
    showRows();
    if (!r.ok()) {
        trouble(r, row);
        return;
    }
    // Asked for after the erasing and the refresh in showRows, so that the message names the voice
    // that has taken over.
    const Studio::Source now = studio_->stateOf(rows_[std::size_t(row)].clip).source;
    tell(QStringLiteral("Uw opname van %1 is gewist: de kinderen horen weer %2.")
             .arg(quoted(row), now == Studio::Source::School ? QStringLiteral("de opname van de school")
                                                             : QStringLiteral("de computerstem")),
         Tone::Done);
}

// Takes Escape only while recording. It arrives here from the focused Stop button, which leaves
// that key to its parents.
void RecorderWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && recording_ >= 0) {
        cancelRecording();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RecorderWindow::closeEvent(QCloseEvent *event)
{
    // Closing only hides a window unless it is set to delete itself, so without this the recording
    // and its timer would go on unseen.
    cancelRecording();
    QWidget::closeEvent(event);
}
