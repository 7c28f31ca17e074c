// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"

#include <array>
#include <string_view>

namespace app {

// Turns the command line into an Options value before Qt has seen it, and holds the usage text.
// readOptions tries the program's own options first and hands what is left to qtOption, which
// knows Qt's by name. Help, version and an unknown argument end the reading at once; the others
// add up. What neither set knows is refused, so a Qt option has to be in QtOptions to get through.
const char Help[] = "Gebruik: sinterklaas [--stil] [--groot | --normaal] [--opnemen]\n"
                    "  --stil      zonder geluid: het programma zegt de woorden niet hardop\n"
                    "  --groot     groot scherm (digibord): elk scherm en spel zo groot als past\n"
                    "              (vanzelf op een digibord of aanraakscherm waar de knoppen\n"
                    "              anders kleiner zijn dan een vingertop)\n"
                    "  --normaal   elk scherm en spel op zijn gewone maat, ook op een digibord\n"
                    "  --opnemen   stem opnemen: de leerkracht spreekt de woorden zelf in\n"
                    "              (in ~/.local/share/sinterklaas/stem/)\n"
                    "  --help      deze uitleg\n"
                    "  --version   de naam en de versie van het programma\n"
                    "Qt's eigen opties, zoals -platform en -display, gaan naar Qt.\n"
                    "\n"
                    "Usage: sinterklaas [--stil] [--groot | --normaal] [--opnemen]\n"
                    "  --stil      without sound: the program does not say the words aloud\n"
                    "  --groot     large screen (interactive whiteboard): every screen and game as\n"
                    "              large as fits (by itself on a board or touch screen where the\n"
                    "              buttons would be smaller than a fingertip)\n"
                    "  --normaal   every screen and game at its usual size, on a board too\n"
                    "  --opnemen   record a voice: the teacher records the words the program says\n"
                    "              (into ~/.local/share/sinterklaas/stem/)\n"
                    "  --help      this explanation\n"
                    "  --version   the program's name and version\n"
                    "Qt's own options, such as -platform and -display, go to Qt.\n";

namespace {

// Qt's own options (QGuiApplication, QApplication and the X11 platform), which Qt takes out of
// the command line itself; some take the next argument as their value.
struct QtOption {
    // Without dashes and without any =value, as qtOption compares it.
    std::string_view name;
    // Decides whether readOptions skips the next argument: wrongly true swallows the option after
    // it, wrongly false gets a value such as xcb refused.
    bool takesValue;
};
constexpr auto QtOptions = std::to_array<QtOption>({
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"geometry", true},
    {"title", true},           {"icon", true},
    {"display", true},         {"name", true},
    {"session", true},         {"style", true},
    {"stylesheet", true},      {"reverse", false},
    {"widgetcount", false},    {"sync", false},
    {"nograb", false},         {"dograb", false},
    {"qmljsdebugger", false},  {"testability", false},
});

// Qt reads its options with one dash or two, and some as -name=value.
const QtOption *qtOption(std::string_view arg, bool &valueAttached)
{
    // A lone dash or a bare word is no option; the length check also keeps arg[0] off an empty
    // argument.
    if (arg.size() < 2 || arg[0] != '-')
        return nullptr;
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    // In platform=xcb the sign is at 8, which leaves the name platform with its value attached;
    // without a sign, npos makes substr take the whole argument.
    const size_t equals = arg.find('=');
    valueAttached = equals != std::string_view::npos;
    const std::string_view name = arg.substr(0, equals);
    for (const QtOption &option : QtOptions)
        if (option.name == name)
            return &option;
    return nullptr;
}

} // namespace

// The first argument that settles the action wins: --help before an unknown option shows the help,
// after it the option is refused.
Options readOptions(int argc, const char *const *argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Set by qtOption when the value is in the same argument. After -platform the loop steps
        // over the xcb that follows; after -platform=xcb there is nothing to step over. If the
        // value is missing at the end of the line, the step merely ends the loop.
        bool valueAttached = false;
        if (arg == "--help" || arg == "-h") {
            options.action = Options::Action::Help;
            return options;
        }
        if (arg == "--version") {
            options.action = Options::Action::Version;
            return options;
        }
        if (arg == "--stil") {
            options.silent = true;
        } else if (arg == "--groot") {
            options.size = Options::Size::Large;
        } else if (arg == "--normaal") {
            options.size = Options::Size::Defined;
        } else if (arg == "--opnemen") {
            options.record = true;
        } else if (const QtOption *qt = qtOption(arg, valueAttached)) {
            // Its value is Qt's too, whatever it looks like.
            if (qt->takesValue && !valueAttached)
                ++i;
        } else {
            options.action = Options::Action::Refuse;
            // Copied into the Options' own string, dashes included, for the caller's message.
            options.refused = arg;
            return options;
        }
    }
    return options;
}

} // namespace app
