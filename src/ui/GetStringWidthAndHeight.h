#pragma once
// GetStringWidthAndHeight: the size a text needs in a font (no font: the 15-point
// system font), word-wrapped in a 999-point box in the free direction.
#include "platform/foundation/Geometry.h"
#include "platform/graphics/UIFont.h"

#include <optional>
#include <string>

class GetStringWidthAndHeight {
public:
    // Within `width` points: width and height rounded up to whole points.
    static CGSize getStringHeight(const std::string& text, int width, const std::optional<UIFont>& font);
    // Within `height` points: width and height rounded up to whole points.
    static CGSize getStringWidth(const std::string& text, int height, const std::optional<UIFont>& font);
    // On one line, fractional.
    static CGSize getStringSize(const std::string& text, const std::optional<UIFont>& font);
};
