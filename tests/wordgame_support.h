#pragma once

// Drives the word game the way a child does: real clicks and keys on visible controls.
#include "frmmecenaat1.h"
#include "frmsint.h"
#include "frmsplash.h"
#include "support.h"

#include <QApplication>
#include <QtTest>

namespace wordgame {

// A click in the middle of a control; false when the child could not see it.
inline bool click(QWidget *w)
{
    if (!w->isVisible()) {
        qWarning("%s is not visible", qPrintable(w->objectName()));
        return false;
    }
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    return true;
}

// From the welcome screen through the choice screen's "woord".
inline Frmsint &open(support::StartedProgram &p)
{
    click(p->frmmecenaat1().cmdkombinnen);
    click(p->frmSplash().cmdplus);
    // Keys go to the active window; the platform activates a shown window a moment later.
    if (!QTest::qWaitForWindowActive(p->frmsint().client()))
        qWarning("the word game did not become the active window");
    return p->frmsint();
}

// Plays a script of steps separated by blanks:
//   kies, check, stop      the start, check and stop buttons
//   woord                  the choice screen's "woord"
//   1 .. 15                a number button
//   a .. z                 a letter button
//   type:xyz               a click into the answer box, End, then the keys x, y, z
//   back                   Backspace in the answer box
//   poke                   clicks on the pictures, the word, the background and a frame
inline bool play(support::StartedProgram &p, const QString &script)
{
    Frmsint &w = p->frmsint();
    const QStringList steps = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        bool ok = true;
        bool isNumber = false;
        const int n = step.toInt(&isNumber);
        if (step == QLatin1String("kies")) {
            ok = click(w.cmdkies);
        } else if (step == QLatin1String("check")) {
            ok = click(w.cmdcontrole);
        } else if (step == QLatin1String("stop")) {
            ok = click(w.cmdstop);
        } else if (step == QLatin1String("woord")) {
            ok = click(p->frmSplash().cmdplus);
        } else if (isNumber && n >= 1 && n <= 15) {
            ok = click(w.numberButtons[n - 1]);
        } else if (step.size() == 1 && step.at(0) >= u'a' && step.at(0) <= u'z') {
            const int index = step.at(0).unicode() - u'a';
            ok = w.cmdCHR.contains(index) && click(w.cmdCHR[index]);
        } else if (step.startsWith(QLatin1String("type:"))) {
            ok = click(w.txtnaam);
            QTest::keyClick(w.txtnaam, Qt::Key_End);
            QTest::keyClicks(w.txtnaam, step.mid(5));
        } else if (step == QLatin1String("back")) {
            ok = w.txtnaam->hasFocus();
            QTest::keyClick(w.txtnaam, Qt::Key_Backspace);
        } else if (step == QLatin1String("poke")) {
            QWidget *client = w.client();
            for (QWidget *c : {static_cast<QWidget *>(w.Image2), static_cast<QWidget *>(w.lblnaam)})
                QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
            for (const auto &[index, picture] : w.imgbeeld.items())
                QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
            QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(20, 20));
            QTest::mouseClick(client, Qt::LeftButton, {}, w.Shape1->geometry().topLeft() + QPoint(1, 1));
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
