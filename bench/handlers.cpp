// SPDX-License-Identifier: GPL-3.0-or-later
// How long each handler takes, offscreen: median and worst over many runs. Goals, for the handler:
// every median under 1 ms, every worst case under 16 ms (one frame). For reference the table also
// gives the handler with the paint that follows it (offscreen raster, no display server).
// Usage: bench/handlers [RUNS]   (default 201 runs a handler; the first turn of the word game is
// measured in a fresh program each time, a tenth as often)
#include "closing_windows.h"
#include "controls.h"
#include "support.h"
#include "words.h"

#include <QApplication>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A seeded random source, so that every run deals the same cards.
class SeededRandom : public RandomSource {
public:
    void reseed() override {}
    float next() override { return float(engine_() >> 40) * 0x1p-24f; }

private:
    std::mt19937_64 engine_{1999};
};

struct Samples {
    std::vector<double> handler;
    std::vector<double> painted;
};

// Times one handler: the call alone, then the paint it causes.
void measure(Samples &s, const std::function<void()> &handler)
{
    const auto start = Clock::now();
    handler();
    s.handler.push_back(msSince(start));
    QCoreApplication::processEvents();
    s.painted.push_back(msSince(start));
}

// Runs the untimed steps between two measurements, with their paint.
void untimed(const std::function<void()> &steps)
{
    steps();
    QCoreApplication::processEvents();
}

// A program on the choice screen.
std::unique_ptr<support::StartedProgram> startProgram()
{
    auto p = std::make_unique<support::StartedProgram>();
    (*p)->setRandom(std::make_unique<SeededRandom>());
    QCoreApplication::processEvents();
    support::button(p->form(Role::WelcomeScreen), "cmdkombinnen")->click();
    QCoreApplication::processEvents();
    return p;
}

// The word game, its number buttons shown.
Form &openWordGame(const support::StartedProgram &p)
{
    untimed([&] {
        support::button(p.form(Role::ChoiceScreen), "cmdplus")->click();
        support::button(p.form(support::game("woord")), "cmdkies")->click();
    });
    return p.form(support::game("woord"));
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double worst(const std::vector<double> &v)
{
    return *std::max_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    support::setUpApplication();
    support::ClosingClock clock;

    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 201;
    std::map<std::string, Samples> results;
    const std::vector<std::string> order{
        "number button, first turn (builds the row)",
        "number button, later turns",
        "letter button",
        "check button",
        "start button",
        "memory: first card",
        "memory: second card",
        "memory: deal (Nieuw spel)",
        "closing screen: one tick",
    };

    // The first turn of a program creates the 25 letter buttons: a fresh program each time.
    for (int i = 0; i < std::max(3, runs / 10); ++i) {
        auto p = startProgram();
        controls::PictureButton *cmdsint = support::button(openWordGame(*p), "cmdsint");
        measure(results[order[0]], [&] { cmdsint->click(); });
    }

    // The word game, turn after turn: start, number, a few letters, check.
    {
        auto p = startProgram();
        Form &w = openWordGame(*p);
        controls::PictureButton *cmdkies = support::button(w, "cmdkies");
        controls::PictureButton *cmdcontrole = support::button(w, "cmdcontrole");
        untimed([&] {
            support::button(w, "cmdsint")->click();
            cmdcontrole->click();
        });
        // The letter row exists from the first turn on.
        std::array<controls::PictureButton *, 26> letters{};
        for (int i = 0; i < 26; ++i)
            letters[size_t(i)] = support::button(w, "cmdCHR", i);
        for (int turn = 0; turn < runs; ++turn) {
            measure(results["start button"], [&] { cmdkies->click(); });
            controls::PictureButton *number =
                support::button(w, wordgame::Words[size_t(turn) % wordgame::Words.size()].button);
            measure(results["number button, later turns"], [&] { number->click(); });
            const QString word = number->tag();
            for (QChar c : word)
                measure(results["letter button"], [&] { letters[size_t(c.unicode() - u'a')]->click(); });
            measure(results["check button"], [&] { cmdcontrole->click(); });
        }
    }

    // The memory game: a turn of two cards until the game is over, then a new deal.
    {
        auto p = startProgram();
        untimed([&] { support::button(p->form(Role::ChoiceScreen), "cmdmin")->click(); });
        const Form &m = p->form(support::game("memo"));
        controls::PictureButton *cmdNew = support::button(m, "cmdNew");
        controls::PictureButton *cmdExit = support::button(m, "cmdExit");
        const catalogue::Picture back = support::picture(m, "imgBack")->picture();
        std::array<controls::PictureControl *, 16> cards{};
        for (int i = 0; i < 16; ++i)
            cards[size_t(i)] = support::picture(m, "imgHidden", i);
        int turns = 0;
        std::mt19937 pick(7);
        while (turns < runs) {
            // Pick two face-down cards at random; a miss turns them back, a pair stays.
            std::vector<int> down;
            for (int i = 0; i < 16; ++i)
                if (cards[size_t(i)]->picture() == back)
                    down.push_back(i);
            std::shuffle(down.begin(), down.end(), pick);
            measure(results["memory: first card"], [&] { emit cards[size_t(down[0])]->clicked(); });
            measure(results["memory: second card"], [&] { emit cards[size_t(down[1])]->clicked(); });
            ++turns;
            if (cmdNew->isEnabled())
                measure(results["memory: deal (Nieuw spel)"], [&] { cmdNew->click(); });
        }
        // More deals: stop the game and deal again.
        while (results["memory: deal (Nieuw spel)"].handler.size() < size_t(runs)) {
            untimed([&] { cmdExit->click(); });
            measure(results["memory: deal (Nieuw spel)"], [&] { cmdNew->click(); });
        }
    }

    // The closing screen: ticks 1 to the last of a program, as many programs as it takes.
    while (results["closing screen: one tick"].handler.size() < size_t(runs)) {
        auto p = startProgram();
        untimed([&] { support::button(p->form(Role::ChoiceScreen), "Command1")->click(); });
        const Form &info = p->form(Role::ClosingScreen);
        for (int tick = 1;
             tick <= closing::LastTick && results["closing screen: one tick"].handler.size() < size_t(runs);
             ++tick) {
            bool ticked = false;
            measure(results["closing screen: one tick"], [&] { ticked = clock.tick(info); });
            if (!ticked) {
                std::fprintf(stderr, "the closing screen's timer was not running at tick %d\n", tick);
                return 1;
            }
        }
    }

    std::printf("Handler times in ms, offscreen (Qt %s); goals for the handler: median < 1, worst < 16\n\n",
                qVersion());
    std::printf("| %-42s | %5s | %8s | %8s | %14s | %13s | %-5s |\n", "handler", "runs", "median", "worst",
                "+paint median", "+paint worst", "goals");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", std::string(44, '-').c_str(), std::string(7, '-').c_str(),
                std::string(10, '-').c_str(), std::string(10, '-').c_str(), std::string(16, '-').c_str(),
                std::string(15, '-').c_str(), std::string(7, '-').c_str());
    bool allMet = true;
    for (const std::string &name : order) {
        const Samples &s = results[name];
        const bool met = median(s.handler) < 1.0 && worst(s.handler) < 16.0;
        allMet = allMet && met;
        std::printf("| %-42s | %5zu | %8.3f | %8.3f | %14.3f | %13.3f | %-5s |\n", name.c_str(),
                    s.handler.size(), median(s.handler), worst(s.handler), median(s.painted),
                    worst(s.painted), met ? "met" : "MISSED");
    }
    std::printf("\n%s\n", allMet ? "Every goal met." : "Some goals missed.");
    return 0;
}
