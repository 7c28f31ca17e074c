// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

// 16-bit PCM WAV data, as espeak-ng writes it and as the build stores the spoken clips.
namespace wav {

struct Format {
    int rate = 0;
    int channels = 0;
    qsizetype offset = 0; // where the samples start
    qsizetype bytes = 0;  // how many bytes of whole frames follow
};

// The format and the place of the samples; none when the data is anything else.
inline std::optional<Format> parse(const QByteArray &data)
{
    QDataStream in(data);
    in.setByteOrder(QDataStream::LittleEndian);
    char tag[4];
    quint32 size = 0;
    const auto tagIs = [&](const char *name) {
        return in.readRawData(tag, 4) == 4 && std::memcmp(tag, name, 4) == 0;
    };
    if (!tagIs("RIFF"))
        return std::nullopt;
    in >> size;
    if (!tagIs("WAVE"))
        return std::nullopt;
    Format f;
    while (in.readRawData(tag, 4) == 4) {
        in >> size;
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        const qint64 body = in.device()->pos();
        if (std::memcmp(tag, "fmt ", 4) == 0) {
            quint16 kind = 0, channels = 0, align = 0, bits = 0;
            quint32 rate = 0, byteRate = 0;
            in >> kind >> channels >> rate >> byteRate >> align >> bits;
            if (in.status() != QDataStream::Ok || kind != 1 || bits != 16 || channels == 0 || rate == 0)
                return std::nullopt;
            f.rate = int(rate);
            f.channels = channels;
        } else if (std::memcmp(tag, "data", 4) == 0) {
            if (f.rate == 0)
                return std::nullopt;
            f.offset = body;
            // A writer to a pipe does not know the size (0, or the largest it can write): the
            // samples then run to the end.
            const qsizetype rest = data.size() - body;
            f.bytes = size == 0 ? rest : std::min<qsizetype>(size, rest);
            f.bytes -= f.bytes % (2 * f.channels);
            return f;
        }
        if (!in.device()->seek(body + size + (size & 1)))
            return std::nullopt;
    }
    return std::nullopt;
}

// The samples that format finds in data, in the machine's byte order (frames interleaved).
inline std::vector<qint16> samples(const QByteArray &data, const Format &f)
{
    std::vector<qint16> out(std::size_t(f.bytes / 2));
    if (!out.empty())
        std::memcpy(out.data(), data.constData() + f.offset, std::size_t(f.bytes));
    for (qint16 &s : out)
        s = qFromLittleEndian(s);
    return out;
}

} // namespace wav
