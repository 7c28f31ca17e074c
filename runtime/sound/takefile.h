// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The teacher's recordings as files: FLAC, written so that a recording is either wholly there or
// not at all.
namespace voice {

// 16-bit mono samples as a FLAC file (libsndfile); empty if the encoder fails.
QByteArray flacOf(const std::vector<short> &samples, int rate);

// Writes bytes to folder/name (making the folder where it is missing) through a temporary file in
// the same folder, synced and then renamed over the name: a failure, at any step, leaves the file
// that was there as it was and no temporary file behind. 0, or the errno of the step that failed.
int writeAtomically(const QString &folder, const QString &name, const QByteArray &bytes);

} // namespace voice
