#pragma once
// Fonts: the system font and its bold face at a size in points, drawn from the
// CJK-capable face installed with the project.
#include <string>

struct UIFont {
    double pointSize = 17;
    bool bold = false;
    bool operator==(const UIFont&) const = default;

    static UIFont systemFontOfSize(double size) { return {size, false}; }
    static UIFont boldSystemFontOfSize(double size) { return {size, true}; }
    // The Pango font description ("WenQuanYi Micro Hei Bold 17px" and the like).
    std::string pangoDescription() const;

    UIFont fontWithSize(double size) const { return {size, bold}; }
    // Metrics of the face in points: ascender (positive), descender (negative, as the
    // platform gives it) and the height of one line.
    double ascender() const;
    double descender() const;
    double lineHeight() const;
};
