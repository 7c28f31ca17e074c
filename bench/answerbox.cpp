// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of a key typed into the word game's answer box after 100, 1,000 and 10,000 keys. A
// key should cost the same however many came before it.
// Usage: bench/answerbox [KEYS]   (default 200 keys measured at each length)
#include "controls.h"
#include "support.h"
#include "words.h"

#include <QApplication>
#include <QtTest>

#include <chrono>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int keys = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    support::StartedProgram p;
    support::click(support::button(p.form(Role::WelcomeScreen), "cmdkombinnen"));
    support::click(support::button(p.form(Role::ChoiceScreen), "cmdplus"));
    Form &w = p.form(support::game("woord"));
    support::click(support::button(w, "cmdkies"));
    support::click(support::button(w, wordgame::Words[6].button));
    controls::TextBox *box = support::textBox(w, "txtnaam");
    box->setFocus();

    std::printf("Per key typed into the answer box, offscreen (Qt %s), %d keys at each length\n\n",
                qVersion(), keys);
    std::printf("| keys typed before | characters in the box | ms per key (key only) | ms per key (with its "
                "paint) |\n");
    std::printf("|-------------------|-----------------------|-----------------------|-----------------------"
                "------|\n");
    int typed = 0;
    for (int before : {100, 1000, 10000}) {
        // Typed key by key, as a child would (a paste goes another way).
        for (; typed < before; ++typed)
            QTest::keyClick(box, Qt::Key_A);
        const qsizetype length = box->text().size();
        QCoreApplication::processEvents();
        using Clock = std::chrono::steady_clock;
        double keyOnly = 0, withPaint = 0;
        for (int i = 0; i < keys; ++i) {
            const auto t0 = Clock::now();
            QTest::keyClick(box, Qt::Key_A);
            const auto t1 = Clock::now();
            box->repaint();
            const auto t2 = Clock::now();
            keyOnly += std::chrono::duration<double, std::milli>(t1 - t0).count();
            withPaint += std::chrono::duration<double, std::milli>(t2 - t0).count();
        }
        typed += keys;
        std::printf("| %17d | %21lld | %21.4f | %27.4f |\n", before, static_cast<long long>(length),
                    keyOnly / keys, withPaint / keys);
    }
    return 0;
}
