#pragma once
// The caret of the focused text field and where a one-line text goes around it: while
// editing, a text longer than its rectangle scrolls so that its end, where the caret is,
// stays in view, and the start is cut off by the field's clip.
#include "platform/foundation/Geometry.h"
#include "platform/graphics/NSAttributedString.h"

namespace platform {

// The caret: a bar this wide, as tall as a line of the field's font.
inline constexpr CGFloat caretWidth = 2;

// Whether carets show now. They show steadily (as screenshots want them); the desktop
// window turns them off and on to blink them as the phone does.
bool caretsShown();
void setCaretsShown(bool shown);

struct EditedLine {
    CGFloat textX;   // where the text's left edge goes
    CGFloat caretX;  // where the caret's left edge goes, at the text's end
};
// A line `textWidth` wide being edited in `rect` with `alignment` (natural: left).
EditedLine placeEditedLine(CGRect rect, CGFloat textWidth, NSTextAlignment alignment);

}  // namespace platform
