// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <optional>
#include <span>

// Window definitions as data, in the units of the definitions: twips, 0x00BBGGRR colours,
// point sizes and catalogue picture names, controls in their stored order.
namespace def {

enum class Kind { Frame, Button, PictureButton, Label, TextBox, Picture, Shape, StatusBar, ProgressBar };

// A status-bar panel: its style, its width (also its minimum width) in twips and its text.
enum class PanelStyle { Text, Date, Time };
struct Panel {
    PanelStyle style = PanelStyle::Text;
    int width = 0;
    const char *text = "";
};

struct Twips {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Font {
    const char *family = nullptr; // null: the window's font
    double points = 0;
    bool bold = false;
};

enum class Align { Left, Centre, Right };

struct Control {
    const char *name;
    int index = -1; // element of a control array, -1 for a plain control
    Kind kind = Kind::Label;
    const char *container = nullptr; // a frame's name; null for the window itself
    int containerIndex = -1;
    const char *caption = nullptr;
    const char *picture = nullptr;
    Twips geometry = {};
    std::optional<quint32> back = {};
    std::optional<quint32> fore = {};
    Font font = {};
    int tab = -1; // -1: takes no part in the tab order
    bool visible = true;
    bool enabled = true;
    bool stretch = false; // pictures: scale to the control instead of natural size
    Align align = Align::Left;
    bool autoSize = false;    // labels: size to the text
    bool border = false;      // labels: thin single-line border
    bool transparent = false; // labels: no back colour painted
    int maxLength = 0;        // text boxes: the most characters it takes; 0: no limit of its own
    // Rectangle shapes.
    std::optional<quint32> borderColor = {};
    int borderWidth = 1;
    std::optional<quint32> fill = {}; // solid fill colour; none: transparent inside
    const char *tag = nullptr;
    std::span<const Panel> panels = {}; // status bars
    // What screen readers call a control that shows no name of its own (a text box, a bar).
    const char *spoken = nullptr;
    // A press on the control (a click, a tap, Space) calls a handler of the window, which the
    // window connects to it where it is made.
    bool pressable = false;
};

struct Window {
    const char *name;
    const char *caption = "";
    const char *icon = nullptr;
    int clientWidth = 0;
    int clientHeight = 0;
    quint32 back = 0x00C0C0C0;
    Font font = {"MS Sans Serif", 8.25, false};
    std::span<const Control> controls = {};
    // What screen readers call a window without a caption.
    const char *spoken = nullptr;
};

// Buttons, frames, text boxes, status bars and progress bars lie above labels, pictures and
// shapes of the same container.
// A table of rows put together at compile time from single rows and generated runs of them:
// a row too many, or one left empty, and the table does not compile.
template <std::size_t N> class Table {
public:
    constexpr void add(const Control &row)
    {
        if (filled_ == N)
            throw "a definition table has more rows than it was given room for";
        rows_[filled_++] = row;
    }
    constexpr std::array<Control, N> rows() const
    {
        if (filled_ != N)
            throw "a definition table has fewer rows than it was given room for";
        return rows_;
    }

private:
    std::array<Control, N> rows_{};
    std::size_t filled_ = 0;
};

inline bool liesInUpperLayer(Kind k)
{
    return k == Kind::Frame || k == Kind::Button || k == Kind::PictureButton || k == Kind::TextBox ||
           k == Kind::StatusBar || k == Kind::ProgressBar;
}

} // namespace def
