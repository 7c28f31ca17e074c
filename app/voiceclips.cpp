// SPDX-License-Identifier: GPL-3.0-or-later
#include "voiceclips.h"
#include "words.h"

// Builds the list of voice clips: one for each of the word game's words, in their order, with the
// picture's name as the clip's name too, then the right and the wrong verdict with fixed pictures.
std::vector<VoiceClip> voiceClips()
{
    std::vector<VoiceClip> clips;
    for (const wordgame::Word &w : wordgame::Words)
        clips.push_back(
            {QString::fromLatin1(w.picture), QString::fromUtf8(w.word), QString::fromLatin1(w.picture)});
    // With the pictures the word game shows as it says them.
    clips.push_back({QString::fromLatin1(wordgame::RightVerdict.clip),
                     QString::fromUtf8(wordgame::RightVerdict.text), QStringLiteral("beeld_cadeaus")});
    clips.push_back({QString::fromLatin1(wordgame::WrongVerdict.clip),
                     QString::fromUtf8(wordgame::WrongVerdict.text), QStringLiteral("beeld_roe")});
    return clips;
}
