// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drives the word game the way a child does: real clicks and keys on visible controls.
#include "controls.h"
#include "support.h"
#include "words.h"

#include <QApplication>
#include <QtTest>

#include <array>

namespace wordgame {

using support::click;

// The number button of n, from 1.
inline controls::PictureButton *numberButton(const Form &w, int n)
{
    return support::button(w, Words[std::size_t(n - 1)].button);
}

// Letter button index of the row, or null while that element does not exist.
inline controls::PictureButton *letterButton(const Form &w, int index)
{
    for (QWidget *b : support::elements(w, "cmdCHR"))
        if (b->property("index").toInt() == index)
            return qobject_cast<controls::PictureButton *>(b);
    return nullptr;
}

// From the welcome screen through the choice screen's "woord".
inline Form &open(support::StartedProgram &p)
{
    click(support::button(p.form(Role::WelcomeScreen), "cmdkombinnen"));
    click(support::button(p.form(Role::ChoiceScreen), "cmdplus"));
    Form &w = p.form(support::game("woord"));
    // Keys go to the active window; the platform activates a shown window a moment later.
    if (!QTest::qWaitForWindowActive(w.client()))
        qWarning("the word game did not become the active window");
    return w;
}

// Plays a script of steps separated by blanks:
//   kies, check, stop      the start, check and stop buttons
//   woord                  the choice screen's "woord"
//   1 .. 15                a number button (as many as there are words)
//   a .. z                 a letter button
//   type:xyz               a click into the answer box, End, then the keys x, y, z
//   back                   Backspace in the answer box
//   poke                   clicks on the pictures, the word, the background and a frame
inline bool play(support::StartedProgram &p, const QString &script)
{
    Form &w = p.form(support::game("woord"));
    controls::TextBox *txtnaam = support::textBox(w, "txtnaam");
    const QStringList steps = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        bool ok = true;
        bool isNumber = false;
        const int n = step.toInt(&isNumber);
        if (step == QLatin1String("kies")) {
            ok = click(support::button(w, "cmdkies"));
        } else if (step == QLatin1String("check")) {
            ok = click(support::button(w, "cmdcontrole"));
        } else if (step == QLatin1String("stop")) {
            ok = click(support::button(w, "cmdstop"));
        } else if (step == QLatin1String("woord")) {
            ok = click(support::button(p.form(Role::ChoiceScreen), "cmdplus"));
        } else if (isNumber && n >= 1 && n <= int(Words.size())) {
            // The child picks the button that shows the number.
            controls::PictureButton *b = numberButton(w, n);
            ok = b->text() == QString::number(n) && click(b);
        } else if (step.size() == 1 && step.at(0) >= u'a' && step.at(0) <= u'z') {
            controls::PictureButton *b = letterButton(w, step.at(0).unicode() - u'a');
            ok = b && click(b);
        } else if (step.startsWith(QLatin1String("type:"))) {
            ok = click(txtnaam);
            QTest::keyClick(txtnaam, Qt::Key_End);
            QTest::keyClicks(txtnaam, step.mid(5));
        } else if (step == QLatin1String("back")) {
            ok = txtnaam->hasFocus();
            QTest::keyClick(txtnaam, Qt::Key_Backspace);
        } else if (step == QLatin1String("poke")) {
            QWidget *client = w.client();
            for (QWidget *c : {support::control(w, "Image2"), support::control(w, "lblnaam")})
                QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
            for (QWidget *picture : support::elements(w, "imgbeeld"))
                QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
            QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(20, 20));
            QTest::mouseClick(client, Qt::LeftButton, {},
                              support::control(w, "Shape1")->geometry().topLeft() + QPoint(1, 1));
        } else {
            qWarning("unknown step %s", qPrintable(step));
            ok = false;
        }
        if (!ok) {
            qWarning("step %s of \"%s\" failed", qPrintable(step), qPrintable(script));
            return false;
        }
    }
    return true;
}

} // namespace wordgame
