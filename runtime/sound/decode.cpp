// SPDX-License-Identifier: GPL-3.0-or-later
// A recording's file read: its sound as recorded, or why it cannot be played.
#include "recording.h"

#include <QFile>

#include <sndfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

namespace voice {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file as libsndfile reads it: through a descriptor of our own, so that it is read no further
// than the size it had when opened (a file that grows while read, being copied in, is read as it
// was), and a failing read is known by its errno.
struct Source {
    int fd = -1;
    sf_count_t length = 0;
    sf_count_t at = 0;
    int error = 0;
    const std::function<void(qint64)> *onRead = nullptr;
    qint64 bytesRead = 0;

    static sf_count_t size(void *self) { return static_cast<Source *>(self)->length; }
    static sf_count_t tell(void *self) { return static_cast<Source *>(self)->at; }
    static sf_count_t seek(sf_count_t offset, int whence, void *self)
    {
        auto *s = static_cast<Source *>(self);
        sf_count_t to = offset;
        if (whence == SEEK_CUR)
            to = s->at + offset;
        else if (whence == SEEK_END)
            to = s->length + offset;
        if (to < 0)
            return -1;
        s->at = to;
        return to;
    }
    static sf_count_t read(void *into, sf_count_t count, void *self)
    {
        auto *s = static_cast<Source *>(self);
        if (count <= 0 || s->at >= s->length)
            return 0;
        const size_t wanted = size_t(std::min(count, s->length - s->at));
        size_t got = 0;
        while (got < wanted) {
            const ssize_t n =
                ::pread(s->fd, static_cast<char *>(into) + got, wanted - got, off_t(s->at) + off_t(got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                s->error = errno;
                break;
            }
            if (n == 0)
                break; // shorter now than when opened
            got += size_t(n);
        }
        s->at += sf_count_t(got);
        s->bytesRead += qint64(got);
        if (*s->onRead)
            (*s->onRead)(s->bytesRead);
        return sf_count_t(got);
    }
    static sf_count_t write(const void *, sf_count_t, void *) { return 0; }
};

struct CloseFile {
    void operator()(SNDFILE *f) const { sf_close(f); }
};

// Why a name that was listed cannot be opened.
QString whyNotOpened(const QString &path, int error)
{
    switch (error) {
    case ELOOP:
        return QStringLiteral("it is a symbolic link loop");
    case ENOENT: {
        struct stat link {};
        if (::lstat(QFile::encodeName(path).constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return QStringLiteral("it is a symbolic link to a file that is not there");
        return QStringLiteral("it disappeared while it was read");
    }
    default:
        return QStringLiteral("it cannot be opened (%1)").arg(systemError(error));
    }
}

bool acceptedFormat(int format)
{
    const int major = format & SF_FORMAT_TYPEMASK;
    const int minor = format & SF_FORMAT_SUBMASK;
    switch (major) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64:
    case SF_FORMAT_FLAC:
        return true;
    case SF_FORMAT_OGG:
        return minor == SF_FORMAT_VORBIS || minor == SF_FORMAT_OPUS;
    default:
        return false;
    }
}

QString formatName(int format)
{
    SF_FORMAT_INFO info{};
    info.format = format & SF_FORMAT_TYPEMASK;
    if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) == 0 && info.name)
        return QString::fromUtf8(info.name);
    return QStringLiteral("another format");
}

// Why a file of this kind and size cannot be a recording; empty when it can.
QString whyNotARecordingFile(const struct stat &info)
{
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("it is a folder");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("it is not a file (a device or a pipe)");
    if (info.st_size == 0)
        return QStringLiteral("it is empty");
    if (info.st_size > LargestFile)
        return QStringLiteral("it is too large (%1 MB; a recording of %2 s takes far less)")
            .arg(info.st_size >> 20)
            .arg(LongestSeconds);
    return {};
}

// Why a sound of this format is not played; empty when it is.
QString whyNotPlayable(const SF_INFO &format)
{
    if (!acceptedFormat(format.format))
        return QStringLiteral("it is %1, not WAV, FLAC, Ogg Vorbis or Opus").arg(formatName(format.format));
    if (format.channels < 1 || format.channels > 8)
        return QStringLiteral("it has %1 channels").arg(format.channels);
    if (format.samplerate < 8000 || format.samplerate > 384000)
        return QStringLiteral("its rate is %1 Hz").arg(format.samplerate);
    return {};
}

// Reads the file to its end, its channels mixed to one, into sound; false as soon as it holds
// more than longest frames.
bool readMixed(SNDFILE *file, int channels, sf_count_t longest, Sound &sound)
{
    constexpr sf_count_t Block = 1024;
    std::vector<float> block(std::size_t(Block * channels));
    while (true) {
        const sf_count_t got = sf_readf_float(file, block.data(), Block);
        if (got <= 0)
            return true;
        for (sf_count_t f = 0; f < got; ++f) {
            double sum = 0;
            for (int c = 0; c < channels; ++c) {
                const float s = block[std::size_t(f * channels + c)];
                // A float file may hold anything; nothing but a bounded number goes further.
                if (std::isfinite(s))
                    sum += std::clamp(s, -4.0f, 4.0f);
            }
            sound.samples.push_back(float(sum / channels));
        }
        if (sf_count_t(sound.samples.size()) > longest)
            return false;
    }
}

} // namespace

Reading decode(const QString &path, const std::function<void(qint64)> &onRead)
{
    const QByteArray name = QFile::encodeName(path);
    // Without blocking: a pipe under a recording's name must not hold the program.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {{}, whyNotOpened(path, errno)};
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return {{}, QStringLiteral("it cannot be read (%1)").arg(systemError(errno))};
    if (const QString why = whyNotARecordingFile(info); !why.isEmpty())
        return {{}, why};

    Source source{fd, sf_count_t(info.st_size)};
    source.onRead = &onRead;
    // Whatever fails, a file written to while it was read (a copy over it, not yet done) is
    // said to be that.
    const auto changed = [&] {
        struct stat now {};
        return ::fstat(fd, &now) != 0 || now.st_size != info.st_size ||
               now.st_mtim.tv_sec != info.st_mtim.tv_sec || now.st_mtim.tv_nsec != info.st_mtim.tv_nsec;
    };
    const Reading changedWhileRead{{}, QStringLiteral("it changed while it was read")};
    SF_VIRTUAL_IO io{&Source::size, &Source::seek, &Source::read, &Source::write, &Source::tell};
    SF_INFO format{};
    std::unique_ptr<SNDFILE, CloseFile> file(sf_open_virtual(&io, SFM_READ, &format, &source));
    if (source.error)
        return {{}, QStringLiteral("it cannot be read (%1)").arg(systemError(source.error))};
    if (!file && changed())
        return changedWhileRead;
    if (!file)
        return {{},
                QStringLiteral("it is not a WAV, FLAC, Ogg Vorbis or Opus file (%1)")
                    .arg(QString::fromUtf8(sf_strerror(nullptr)).trimmed())};
    if (const QString why = whyNotPlayable(format); !why.isEmpty())
        return {{}, why};
    const sf_count_t longest = sf_count_t(LongestSeconds * format.samplerate);
    const auto tooLong = [&](double seconds) {
        return Reading{
            {}, QStringLiteral("it is longer than %1 s (%2 s)").arg(LongestSeconds).arg(seconds, 0, 'f', 1)};
    };
    // (Ogg's length is known only from its last page, which a damaged file may not have.)
    const bool lengthKnown = format.frames > 0 && format.frames < SF_COUNT_MAX;
    if (lengthKnown && format.frames > longest)
        return tooLong(double(format.frames) / format.samplerate);

    Sound sound{format.samplerate, {}};
    if (!readMixed(file.get(), format.channels, longest, sound))
        return tooLong(sound.seconds());
    if (source.error)
        return {{}, QStringLiteral("it cannot be read (%1)").arg(systemError(source.error))};
    const bool cutShort = lengthKnown && sf_count_t(sound.samples.size()) < format.frames;
    if ((sf_error(file.get()) != SF_ERR_NO_ERROR || cutShort) && changed())
        return changedWhileRead;
    if (sf_error(file.get()) != SF_ERR_NO_ERROR)
        return {
            {},
            QStringLiteral("it is damaged (%1)").arg(QString::fromUtf8(sf_strerror(file.get())).trimmed())};
    if (cutShort)
        return {{},
                QStringLiteral("it is damaged: it ends after %1 of its %2 s")
                    .arg(sound.seconds(), 0, 'f', 2)
                    .arg(double(format.frames) / format.samplerate, 0, 'f', 2)};
    if (sound.samples.empty())
        return {{}, QStringLiteral("it holds no sound")};
    return {std::move(sound), {}};
}

} // namespace voice
