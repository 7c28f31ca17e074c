// The player of the sound module: plays the clips under ":/speech", which the module carries,
// with Qt Multimedia. The program loads the module only once the first game window has been
// painted, so that start-up neither maps Qt Multimedia and the sound system's libraries nor
// waits for the sound server.
#include "speaker.h"
#include "wav.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QDir>
#include <QMediaDevices>
#include <QResource>

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace {

// A clip as the build writes it: 16-bit mono samples at their rate.
struct Clip {
    int rate = 0;
    QByteArray samples;
};

std::optional<Clip> clipAt(const QString &path)
{
    const QResource resource(path);
    // Stored uncompressed, a clip plays straight from the module's own pages.
    const bool raw = resource.compressionAlgorithm() == QResource::NoCompression;
    const QByteArray data = raw ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                                          qsizetype(resource.size()))
                                : resource.uncompressedData();
    const std::optional<wav::Format> f = wav::parse(data);
    if (!f || f->channels != 1)
        return std::nullopt;
    return Clip{f->rate, raw ? QByteArray::fromRawData(data.constData() + f->offset, f->bytes)
                             : data.sliced(f->offset, f->bytes)};
}

// Reports a clip that cannot be played, once: the other clips still play.
void reportOnce(const QString &what)
{
    static bool reported = false;
    if (!std::exchange(reported, true))
        std::fprintf(stderr, "sinterklaas: %s; it stays silent\n", qPrintable(what));
}

class Player final : public Speaker {
public:
    Player(const QAudioDevice &device, QStringList clips)
        : device_(device)
        , clips_(std::move(clips))
    {}

    void say(const QString &clip) override
    {
        // A child who clicks fast hears the latest word only. (A sink is not started twice: Qt's
        // PulseAudio sink, stopped once its clip has played, sometimes stays silent when started
        // again.)
        sink_.reset();
        buffer_.close();
        if (!clips_.contains(clip))
            return;
        // Read when first said, so that no clip weighs on memory before.
        const std::optional<Clip> c = clipAt(QStringLiteral(":/speech/%1.wav").arg(clip));
        if (!c) {
            reportOnce(QStringLiteral("the clip %1 is damaged").arg(clip));
            return;
        }
        QAudioFormat format;
        format.setSampleRate(c->rate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        sink_ = std::make_unique<QAudioSink>(device_, format);
        buffer_.setData(c->samples);
        buffer_.open(QIODevice::ReadOnly);
        sink_->start(&buffer_);
    }

private:
    QAudioDevice device_;
    QStringList clips_;
    QBuffer buffer_;
    std::unique_ptr<QAudioSink> sink_;
};

} // namespace

extern "C" Q_DECL_EXPORT Speaker *sinterklaas_make_player(QString *why)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        *why = QStringLiteral("no sound device");
        return nullptr;
    }
    QStringList clips;
    // (Without a name filter: that would bring in the regular expression engine for one suffix.)
    for (const QString &file : QDir(QStringLiteral(":/speech")).entryList(QDir::Files))
        if (file.endsWith(QLatin1String(".wav")))
            clips.push_back(file.chopped(4));
    if (clips.isEmpty()) {
        *why = QStringLiteral("no clips in the sound module");
        return nullptr;
    }
    return new Player(device, std::move(clips));
}
