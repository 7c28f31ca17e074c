// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages.h"

#include <QDir>

// A path as the teacher knows it: the home folder as ~.
QString shownPath(const QString &path)
{
    // The slash after the home folder keeps a sibling with a longer name out: with home /home/an,
    // /home/anna/a.wav stays as it is, while /home/an/stem/a.wav becomes ~/stem/a.wav. The home
    // folder itself, without a slash behind it, is returned in full.
    const QString home = QDir::homePath();
    return path.startsWith(home + QLatin1Char('/')) ? QLatin1Char('~') + path.mid(home.size()) : path;
}

// The word goes into the sentence as it is given, so the caller adds any quotation marks, as
// RecorderWindow::trouble does.
QString troubleMessage(const Studio::Result &result, const QString &word, const QString &ownFolder)
{
    // The system's own words (in English) only where nothing else says what happened; they go to
    // standard error in any case.
    const QString detail = result.detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(result.detail);
    // Begins with a space because it follows a finished sentence. Only the cases in which a new
    // take was lost add it; those about erasing or reading do not.
    const QString kept = QStringLiteral(" Wat er was, blijft zoals het was.");
    switch (result.problem) {
    case Studio::Problem::None:
        return {};
    case Studio::Problem::NoSound:
        return QStringLiteral("Er is geen geluid: de computer heeft geen geluidsserver die antwoordt%1.")
            .arg(detail);
    case Studio::Problem::NoMicrophone:
        return QStringLiteral(
            "Er is geen microfoon gevonden. Sluit een microfoon of headset aan, kies hem als invoer "
            "in de geluidsinstellingen van de computer en druk opnieuw op Opnemen.");
    case Studio::Problem::MicrophoneLost:
        return QStringLiteral("De microfoon viel weg tijdens de opname van %1; de opname is niet bewaard.")
                   .arg(word) +
               kept;
    case Studio::Problem::NothingHeard:
        return QStringLiteral(
                   "In de opname van %1 was niets te horen; ze is niet bewaard. Staat de microfoon aan, "
                   "en niet op stil?")
                   .arg(word) +
               kept;
    case Studio::Problem::ReadOnly:
        // Both texts go into one arg call, which replaces the places in a single pass: a %1 that
        // happens to be in the folder's name is then left alone.
        return QStringLiteral(
                   "De opname van %1 kan niet worden bewaard: in de map %2 mag niet worden geschreven.")
                   .arg(word, shownPath(ownFolder)) +
               kept;
    case Studio::Problem::DiskFull:
        return QStringLiteral(
                   "De opname van %1 kan niet worden bewaard: de schijf is vol. Maak ruimte vrij en neem "
                   "opnieuw op.")
                   .arg(word) +
               kept;
    case Studio::Problem::NotSaved:
        // An empty detail makes %2 vanish and the sentence ends in "bewaard."; with a detail of
        // "x" it ends in "bewaard (x)."
        return QStringLiteral("De opname van %1 kan niet worden bewaard%2.").arg(word, detail) + kept;
    case Studio::Problem::NotErased:
        return QStringLiteral("De opname van %1 kan niet worden gewist%2.").arg(word, detail);
    case Studio::Problem::Unreadable:
        return QStringLiteral("De opname van %1 kan niet worden gelezen%2.").arg(word, detail);
    }
    // Reached only by a value that matches none of the cases.
    return {};
}

QString troubleLine(const Studio::Result &result)
{
    // Indexed by the number of the problem, so the order must be that of Studio::Problem. A
    // problem added there needs its text at the same place here, or the lookup gives the wrong
    // line or reads past the end.
    static const char *const what[] = {"",
                                       "no sound server answers",
                                       "the desktop has no microphone",
                                       "the microphone went away while recording",
                                       "the recording holds only silence",
                                       "its folder cannot be written",
                                       "the disk is full",
                                       "it could not be saved",
                                       "it could not be removed",
                                       "it cannot be read"};
    const QString line = QString::fromLatin1(what[int(result.problem)]);
    return result.detail.isEmpty() ? line : line + QStringLiteral(" (%1)").arg(result.detail);
}
