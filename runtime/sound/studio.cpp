// SPDX-License-Identifier: GPL-3.0-or-later
// The recorder's side of the sound module: the teacher's microphone, the clips as the children
// hear them, and the teacher's recordings written into the user's data folder.
#include "studio.h"
#include "capture.h"
#include "player.h"
#include "recording.h"
#include "recordings.h"
#include "takefile.h"

#include <QFile>

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

static_assert(Studio::LongestTake == voice::LongestSeconds, "the recorder stops where the reader's limit is");

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What a failed write or removal means to the teacher.
Studio::Problem problemOfError(int error, Studio::Problem otherwise)
{
    switch (error) {
    case EROFS:
    case EACCES:
    case EPERM:
        return Studio::Problem::ReadOnly;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Studio::Problem::DiskFull;
    default:
        return otherwise;
    }
}

class SoundStudio final : public Studio {
public:
    explicit SoundStudio(const std::vector<voice::Clip> &clips)
        : recordings_(clips, voice::folders(), builtInRate())
        , own_(voice::ownFolder())
    {}

    QString ownFolder() const override { return own_; }

    void refresh() override { recordings_.refresh(); }

    State stateOf(const voice::Clip &clip) override
    {
        State state;
        const QString file = recordings_.fileOf(clip);
        if (!file.isEmpty())
            state.source = file.startsWith(own_ + QLatin1Char('/')) ? Source::Own : Source::School;
        const QStringList own = voice::filesOf(own_, clip, recordings_.clips());
        if (!own.isEmpty()) {
            state.ownFile = own.front();
            state.ownProblem = recordings_.problemOf(state.ownFile);
        }
        return state;
    }

    Result listen(const voice::Clip &clip) override
    {
        if (const Result r = ensurePlayer(); !r.ok())
            return r;
        recordings_.refresh();
        if (const QByteArray *own = recordings_.samples(clip))
            player_->play(*own);
        else
            player_->say(clip);
        return {};
    }

    Result listenToRecording(const voice::Clip &clip) override
    {
        const QStringList own = voice::filesOf(own_, clip, recordings_.clips());
        if (own.isEmpty())
            return {Problem::Unreadable, QStringLiteral("no recording")};
        // As it was recorded: its silences and its own loudness, at the player's rate.
        const voice::Reading r = voice::decode(own.front());
        if (!r.ok())
            return {Problem::Unreadable, r.problem};
        if (const Result p = ensurePlayer(); !p.ok())
            return p;
        player_->play(voice::pcm16(voice::resampled(r.sound, player_->rate())));
        return {};
    }

    Result record(const voice::Clip &clip) override
    {
        cancel();
        capture_ = std::make_unique<Capture>();
        QString detail;
        const Capture::Problem problem = capture_->start(voice::LongestSeconds, &detail);
        if (problem != Capture::Problem::None) {
            capture_.reset();
            return {problem == Capture::Problem::NoServer ? Problem::NoSound : Problem::NoMicrophone, detail};
        }
        recordingOf_ = clip;
        return {};
    }

    Level level() override
    {
        if (!capture_)
            return {};
        const float peak = capture_->takePeak();
        return {peak > 0 ? 20.0 * std::log10(double(peak)) : -std::numeric_limits<double>::infinity(),
                capture_->seconds(), capture_->running()};
    }

    Result keep() override
    {
        if (!capture_)
            return {Problem::NothingHeard, {}};
        const Capture::Take take = capture_->stop();
        capture_.reset();
        if (take.problem == Capture::Problem::Lost)
            return {Problem::MicrophoneLost, {}};
        voice::Sound sound{take.rate, std::vector<float>(take.samples.size())};
        for (std::size_t i = 0; i < take.samples.size(); ++i)
            sound.samples[i] = float(take.samples[i]) / 32768.0f;
        // A recording the game would not play (a muted microphone) takes nobody's place.
        if (voice::trimmed(sound).samples.empty())
            return {Problem::NothingHeard, {}};
        const QByteArray flac = voice::flacOf(take.samples, take.rate);
        if (flac.isEmpty())
            return {Problem::NotSaved, QStringLiteral("the FLAC encoder failed")};
        const QString name = fileNameOf(*recordingOf_);
        if (const int error = voice::writeAtomically(own_, name, flac))
            return {problemOfError(error, Problem::NotSaved), systemError(error)};
        // Other files of the clip in the folder ("Boot.wav" copied in before) would be tried first
        // or stand in the way: the new recording is the one that plays.
        const QString written = own_ + QLatin1Char('/') + name;
        for (const QString &other : voice::filesOf(own_, *recordingOf_, recordings_.clips()))
            if (other != written)
                QFile::remove(other);
        recordings_.refresh();
        if (const QString problem = recordings_.problemOf(written); !problem.isEmpty())
            return {Problem::Unreadable, problem};
        return {};
    }

    void cancel() override
    {
        if (capture_)
            capture_->stop();
        capture_.reset();
    }

    Result erase(const voice::Clip &clip) override
    {
        for (const QString &file : voice::filesOf(own_, clip, recordings_.clips()))
            if (::unlink(QFile::encodeName(file).constData()) != 0 && errno != ENOENT)
                return {problemOfError(errno, Problem::NotErased), systemError(errno)};
        recordings_.refresh();
        return {};
    }

private:
    Result ensurePlayer()
    {
        if (player_)
            return {};
        QString why;
        player_ = makeClipPlayer(recordings_.clips(), &why);
        if (!player_)
            return {Problem::NoSound, why};
        // A server that does not answer yet may later: the player tries again with each clip.
        if (!why.isEmpty())
            return {Problem::NoSound, why};
        return {};
    }

    static QString fileNameOf(const voice::Clip &clip)
    {
        return voice::fileStem(clip.text()) + QStringLiteral(".flac");
    }

    voice::Recordings recordings_;
    QString own_;
    std::unique_ptr<ClipPlayer> player_;
    std::unique_ptr<Capture> capture_;
    std::optional<voice::Clip> recordingOf_;
};

} // namespace

// A C symbol, looked up by name when the module is loaded.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" Q_DECL_EXPORT Studio *sinterklaas_make_studio(const std::vector<voice::Clip> &clips, QString *why)
{
    if (builtInRate() <= 0) {
        *why = QStringLiteral("no clips in the sound module");
        return nullptr;
    }
    return new SoundStudio(clips);
}
