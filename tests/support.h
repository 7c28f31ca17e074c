#pragma once

#include "builder.h"
#include "controls.h"
#include "fonts.h"
#include "program.h"

#include <QApplication>
#include <QStyleFactory>

#include <memory>

namespace support {

// The application-wide set-up that main() does, for tests.
inline void setUpApplication()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installFonts();
    controls::installAccessibility();
    QApplication::setFont(fontFor(def::Font{"MS Sans Serif", 8.25, false}));
}

// A started program whose end is recorded instead of leaving the event loop.
struct StartedProgram {
    std::unique_ptr<Program> program = std::make_unique<Program>();
    int ends = 0;

    explicit StartedProgram(QSize screen = QSize(1280, 1024))
    {
        setUpApplication();
        program->setScreenSizeForTesting(screen);
        program->setEndHandler([this] { ++ends; });
        program->start();
    }
    Program *operator->() const { return program.get(); }
};

} // namespace support
