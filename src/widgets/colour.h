#pragma once

#include <QColor>

#include <cstddef>

namespace widgets {

// A colour as the window's tables write it: a name QColor knows ("green" is
// #008000, "brown" #a52a2a), or the default of where it is used: black for
// text and lines, the style's window colour behind a canvas.
class Colour {
public:
    constexpr Colour() = default;
    constexpr Colour(const char* name) : name_(name) {} // implicit: a row writes "red"
    Colour(std::nullptr_t) = delete;                    // the default is written defaultColour

    // The colour, or `byDefault` for the default.
    QColor toQColor(const QColor& byDefault) const { return name_ ? QColor(name_) : byDefault; }

private:
    const char* name_ = nullptr;
};

inline constexpr Colour defaultColour{};
inline constexpr Colour white{"white"};

} // namespace widgets
