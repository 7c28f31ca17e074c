// SPDX-License-Identifier: GPL-3.0-or-later
// The recorder's rows: a clip's picture, word and voice, and its four buttons; made once and shown
// as the studio's files stand.
#include "catalogue.h"
#include "levelmeter.h"
#include "messages.h"
#include "recorderfont.h"
#include "recorderwindow.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The pictures beside the words, fitted into a square of this many pixels.
constexpr int PictureSide = 34;

// Looks the name up in the catalogue and fits what it finds into the square; ratio goes on to the
// pixmap for the screen's density. A name with no picture gives a null pixmap, so the row's
// picture cell stays blank but keeps its size.
QPixmap pictureOf(const QString &name, qreal ratio)
{
    const catalogue::Picture picture = catalogue::Picture::lookup(name);
    if (picture.isNull())
        return {};
    // The longer side becomes 34 and the other follows: a picture of 100 by 50 is shown at 34 by
    // 17.
    const QSize fitted = picture.size().scaled(PictureSide, PictureSide, Qt::KeepAspectRatio);
    return picture.pixmap(fitted, ratio);
}

} // namespace

// Builds the grid and fills in the widget pointers of each Row, which showRows and the recording
// methods use without a check; so it comes before them, and after rows_ has been filled. Each
// button knows its row by its index, so rows_ must keep its order and size from here on.
QWidget *RecorderWindow::makeRows()
{
    // Made inside the window, so that its controls measure themselves in the window's font.
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("rows"));
    area->setAutoFillBackground(true);
    area->setBackgroundRole(QPalette::Base);
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(10, 6, 10, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    for (int i = 0; i < int(rows_.size()); ++i) {
        Row &r = rows_[std::size_t(i)];
        const QString word = r.clip.text();
        auto *picture = new QLabel;
        picture->setPixmap(pictureOf(r.clip.picture(), devicePixelRatioF()));
        picture->setFixedSize(PictureSide, PictureSide);
        picture->setAlignment(Qt::AlignCenter);
        auto *label = new QLabel(word);
        label->setFont(recorderFont(17, true));
        label->setObjectName(QStringLiteral("word_") + r.clip.name());
        r.source = new QLabel;
        r.source->setObjectName(QStringLiteral("source_") + r.clip.name());
        r.source->setMinimumWidth(180);
        r.meter = new LevelMeter;
        r.meter->setObjectName(QStringLiteral("meter_") + r.clip.name());
        // Hidden explicitly, so that showing the window does not bring it up too; pressRecord
        // shows it and showIdle hides it again. The time does the same.
        r.meter->hide();
        r.time = new QLabel;
        r.time->setObjectName(QStringLiteral("time_") + r.clip.name());
        r.time->hide();
        auto *state = new QHBoxLayout;
        state->setContentsMargins(12, 0, 6, 0);
        state->setSpacing(6);
        // The source and the meter take the same stretch because they trade places: one is hidden
        // while the other shows, and the visible one gets the room.
        state->addWidget(r.source, 1);
        state->addWidget(r.meter, 1);
        state->addWidget(r.time);

        // One maker for all four buttons: the handler is a pointer to the member that takes the
        // row's number, and kind begins the object name, as in "record_" and the clip's name.
        const auto button = [&](const QString &text, const char *kind, void (RecorderWindow::*handler)(int)) {
            auto *b = new QPushButton(text, area);
            b->setObjectName(QString::fromLatin1(kind) + QLatin1Char('_') + r.clip.name());
            // Unique for a screen reader, which reads seventeen of each.
            b->setAccessibleName(text + QStringLiteral(": ") + word);
            // The index and the handler are captured by value: the click comes long after this
            // turn of the loop, when references to its variables would dangle.
            connect(b, &QPushButton::clicked, this, [this, i, handler] { (this->*handler)(i); });
            // Some room around the longer texts, which the style fits closely.
            b->setMinimumWidth(b->sizeHint().width() + 16);
            return b;
        };
        r.listen = button(QStringLiteral("Luister"), "listen", &RecorderWindow::listen);
        r.record = button(QStringLiteral("Opnemen"), "record", &RecorderWindow::pressRecord);
        r.listenToRecording = button(QStringLiteral("Luister naar opname"), "listenrecording",
                                     &RecorderWindow::listenToRecording);
        r.erase = button(QStringLiteral("Wissen"), "erase", &RecorderWindow::askToErase);

        const int line = 2 * i;
        if (i > 0) {
            // A faint line between the rows.
            auto *rule = new QWidget(area);
            rule->setFixedHeight(1);
            rule->setAutoFillBackground(true);
            QPalette faint = rule->palette();
            faint.setColor(QPalette::Window, QColor(0xdd, 0xe3, 0xea));
            rule->setPalette(faint);
            grid->addWidget(rule, line - 1, 0, 1, 7);
        }
        // The labels and the meter were made without a parent; placing them in the grid, directly
        // or through state, makes area their parent and so their owner.
        grid->addWidget(picture, line, 0);
        grid->addWidget(label, line, 1);
        grid->addLayout(state, line, 2);
        grid->addWidget(r.listen, line, 3);
        grid->addWidget(r.record, line, 4);
        grid->addWidget(r.listenToRecording, line, 5);
        grid->addWidget(r.erase, line, 6);
    }
    grid->setColumnMinimumWidth(1, 120);
    // Only the voice's column grows, so a wider window gives its extra width to the source text or
    // the meter.
    grid->setColumnStretch(2, 1);
    return area;
}

// Needs a studio, and recording_ already at its new value, since the buttons are enabled by it.
void RecorderWindow::showRows()
{
    studio_->refresh();
    const bool idle = recording_ < 0;
    for (Row &r : rows_) {
        const Studio::State state = studio_->stateOf(r.clip);
        // Goes by the file, not by the source in use: a recording that cannot be used still
        // counts, so that it can be listened to and erased.
        r.hasOwn = !state.ownFile.isEmpty();
        QString source;
        switch (state.source) {
        case Studio::Source::Own:
            source = QStringLiteral("Uw opname");
            break;
        case Studio::Source::School:
            source = QStringLiteral("Opname van de school");
            break;
        case Studio::Source::BuiltIn:
            source = QStringLiteral("Computerstem");
            break;
        }
        QString tip;
        if (r.hasOwn && !state.ownProblem.isEmpty()) {
            source = QStringLiteral("Uw opname is onbruikbaar");
            tip = shownPath(state.ownFile) + QStringLiteral(": ") + state.ownProblem;
        }
        r.source->setText(source);
        // Set every time, so that an empty tip clears that of an earlier problem.
        r.source->setToolTip(tip);
        // The teacher's own in green, one that cannot be used in red.
        const bool own = state.source == Studio::Source::Own, bad = !tip.isEmpty();
        // Starts afresh from the window's palette, so that the green or red of an earlier state
        // does not linger; the font below does the same for bold.
        QPalette colours = palette();
        // (Text too: on the rows' white, labels take that role.)
        if (own || bad)
            for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
                colours.setColor(role, own ? QColor(0x1d, 0x6b, 0x2a) : QColor(0xa8, 0x18, 0x18));
        r.source->setPalette(colours);
        QFont weight = font();
        weight.setBold(own || bad);
        r.source->setFont(weight);
        r.listen->setEnabled(idle);
        r.record->setEnabled(idle);
        r.listenToRecording->setEnabled(idle && r.hasOwn);
        r.erase->setEnabled(idle && r.hasOwn);
    }
}
