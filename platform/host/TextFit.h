#pragma once
// Where a view draws its text and whether the text has the room it needs, measured with
// the text layout that draws it.
#include "platform/foundation/Geometry.h"

#include <optional>
#include <string>

class UIView;

namespace platform {

struct FittedText {
    CGRect drawn;                    // where the text goes, in the view's coordinates; may
                                     // reach past its bounds when the text runs past them
    std::optional<std::string> cut;  // how the view cuts the text, when it does
};

// None for a view that shows no text of its own (a button's title is its title label's).
// Texts that scroll within their view (a field's typed text, a text view's) are never cut.
std::optional<FittedText> fitText(const UIView& view);

}  // namespace platform
