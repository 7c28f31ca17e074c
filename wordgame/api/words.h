// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clip.h"
#include "windowdef.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

// What the word game shows and says. The window builds its number buttons and pictures from
// this table, and the build makes the spoken clips from it, so each word is written once; the
// tests read it too.
namespace wordgame {

// The words: number n is row n - 1. Each number button's tag holds its word, and its picture is
// imgbeeld(n - 1) in the green frame, at its natural size; a click on it chooses the row's word.
// The word's clip is named after its picture, so the memory game's cards say the same words.
struct Word {
    const char *button;
    const char *caption;
    const char *word;
    const char *picture;
    def::Twips place;

    constexpr voice::Clip clip() const { return {picture, word, picture}; }
};
inline constexpr auto Words = std::to_array<Word>({
    {"cmdsint", "1", "sint", "beeld_sint", {6840, 480, 1500, 2190}},
    {"cmdpiet", "2", "piet", "beeld_piet", {7200, 720, 1785, 1620}},
    {"cmdzak", "3", "zak", "beeld_zak", {7080, 960, 1560, 1605}},
    {"cmdschoen", "4", "schoen", "beeld_schoen", {6960, 720, 1545, 2100}},
    {"cmdklomp", "5", "klomp", "beeld_klomp", {6120, 600, 3045, 2340}},
    {"cmdwortel", "6", "peen", "beeld_peen", {6720, 1200, 1755, 1305}},
    {"cmdroe", "7", "roe", "beeld_roe", {7200, 840, 1275, 1620}},
    {"cmdpak", "8", "pak", "beeld_pak", {6840, 1080, 1530, 1560}},
    {"cmdstaf", "9", "staf", "beeld_staf", {7200, 600, 1200, 1665}},
    {"cmdboot", "10", "boot", "beeld_boot", {6600, 960, 2250, 1695}},
    {"cmdmaan", "11", "maan", "beeld_maan", {6840, 840, 1575, 1575}},
    {"cmdmijter", "12", "mijter", "beeld_mijter", {6600, 720, 1770, 1755}},
    {"cmdpaard", "13", "paard", "beeld_paard", {6960, 720, 1680, 1950}},
    {"cmddak", "14", "dak", "beeld_dak", {6480, 960, 2655, 1635}},
    {"cmdboek", "15", "boek", "beeld_boek", {6960, 360, 1965, 2760}},
});

// The number buttons stand in a grid, this many to a row.
inline constexpr int NumberColumns = 3;

// The most characters the answer box takes: far above any word. Each key costs the box a layout
// of its whole text, so the limit keeps a key cheap however long a child types on.
inline constexpr int AnswerLength = 100;

// How a phrase is said: in the voice's own tune, or rising to its last word, brighter, as
// praise is.
enum class Tune { Plain, Rising };

// A spoken clip that is not a word of the table: its clip's name, its text, the picture shown as
// it is said (the recorder shows it in the clip's row) and its tune.
struct Phrase {
    const char *name;
    const char *text;
    const char *picture;
    Tune tune = Tune::Plain;

    constexpr voice::Clip clip() const { return {name, text, picture}; }
};
// The verdicts of the check button, said as the presents or the twigs appear: praise rises, the
// call to try again stays calm.
inline constexpr Phrase RightVerdict{"verdict_right", "Goed zo!", "beeld_cadeaus", Tune::Rising};
inline constexpr Phrase WrongVerdict{"verdict_wrong", "Probeer het nog eens.", "beeld_roe"};

// Every clip the program says, in the order of the numbers, then the verdicts: the sound module
// and the recorder are given these.
inline std::vector<voice::Clip> allClips()
{
    std::vector<voice::Clip> clips;
    for (const Word &w : Words)
        clips.push_back(w.clip());
    clips.push_back(RightVerdict.clip());
    clips.push_back(WrongVerdict.clip());
    return clips;
}

// The clip of the word that picture shows; a picture of no word does not compile.
consteval voice::Clip clipShowing(std::string_view picture)
{
    for (const Word &w : Words)
        if (picture == w.picture)
            return w.clip();
    throw "no word of the table shows this picture";
}

// The clips of the words the pictures of shown show, in their order (shown: a table whose rows
// name a picture).
template <class Row, std::size_t N, std::size_t... I>
consteval std::array<voice::Clip, N> clipsShowing(const std::array<Row, N> &shown, std::index_sequence<I...>)
{
    return {clipShowing(shown[I].picture)...};
}
template <class Row, std::size_t N>
consteval std::array<voice::Clip, N> clipsShowing(const std::array<Row, N> &shown)
{
    return clipsShowing(shown, std::make_index_sequence<N>{});
}

} // namespace wordgame
