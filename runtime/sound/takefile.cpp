// SPDX-License-Identifier: GPL-3.0-or-later
#include "takefile.h"

#include <QFile>

#include <sndfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace voice {

namespace {

// A file in memory for libsndfile to write into (FLAC's header is written last, with a seek).
struct Memory {
    QByteArray bytes;
    sf_count_t at = 0;

    static sf_count_t size(void *self) { return static_cast<Memory *>(self)->bytes.size(); }
    static sf_count_t tell(void *self) { return static_cast<Memory *>(self)->at; }
    static sf_count_t seek(sf_count_t offset, int whence, void *self)
    {
        auto *m = static_cast<Memory *>(self);
        const sf_count_t to = whence == SEEK_SET   ? offset
                              : whence == SEEK_CUR ? m->at + offset
                                                   : m->bytes.size() + offset;
        if (to < 0)
            return -1;
        m->at = to;
        return to;
    }
    static sf_count_t read(void *into, sf_count_t count, void *self)
    {
        auto *m = static_cast<Memory *>(self);
        const sf_count_t n = std::clamp<sf_count_t>(m->bytes.size() - m->at, 0, count);
        std::memcpy(into, m->bytes.constData() + m->at, size_t(n));
        m->at += n;
        return n;
    }
    static sf_count_t write(const void *from, sf_count_t count, void *self)
    {
        auto *m = static_cast<Memory *>(self);
        if (m->at + count > m->bytes.size())
            m->bytes.resize(qsizetype(m->at + count));
        std::memcpy(m->bytes.data() + m->at, from, size_t(count));
        m->at += count;
        return count;
    }
};

// mkdir -p, keeping the errno of what failed.
int makeFolder(const QByteArray &path)
{
    struct stat s {};
    if (::stat(path.constData(), &s) == 0)
        return S_ISDIR(s.st_mode) ? 0 : ENOTDIR;
    const qsizetype slash = path.lastIndexOf('/');
    if (slash > 0)
        if (const int error = makeFolder(path.left(slash)))
            return error;
    if (::mkdir(path.constData(), 0755) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

} // namespace

QByteArray flacOf(const std::vector<short> &samples, int rate)
{
    Memory memory;
    SF_VIRTUAL_IO io{&Memory::size, &Memory::seek, &Memory::read, &Memory::write, &Memory::tell};
    SF_INFO format{};
    format.samplerate = rate;
    format.channels = 1;
    format.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE *file = sf_open_virtual(&io, SFM_WRITE, &format, &memory);
    if (!file)
        return {};
    const bool written =
        sf_writef_short(file, samples.data(), sf_count_t(samples.size())) == sf_count_t(samples.size());
    if (sf_close(file) != 0 || !written)
        return {};
    return memory.bytes;
}

int writeAtomically(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const QByteArray dir = QFile::encodeName(folder);
    if (const int error = makeFolder(dir))
        return error;
    // Hidden, and under no recording's name: nothing takes it for one while it is written.
    QByteArray temporary = dir + "/." + QFile::encodeName(name) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    for (qsizetype done = 0; done < bytes.size() && !error;) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno != EINTR)
            error = errno;
        else if (n == 0)
            error = EIO;
        else if (n > 0)
            done += n;
    }
    // Readable as any file the user makes (mkostemp makes it the user's alone).
    if (!error && ::fchmod(fd, 0644) != 0)
        error = errno;
    // On the disk before it takes the name, so that a crash leaves the old file or the new one.
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(temporary.constData(), (dir + '/' + QFile::encodeName(name)).constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary.constData());
        return error;
    }
    // The rename itself on the disk.
    const int folderFd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return 0;
}

} // namespace voice
