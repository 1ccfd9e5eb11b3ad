/*
 * Holds the process-wide caret switch and places an edited line. The line is aligned in its
 * rectangle when it fits; otherwise it is shifted left so that its end shows.
 */
#include "platform/uikit/TextCaret.h"

namespace platform {

namespace {
bool carets = true;
}

bool caretsShown()
{
    return carets;
}

void setCaretsShown(bool shown)
{
    carets = shown;
}

EditedLine placeEditedLine(CGRect rect, CGFloat textWidth, NSTextAlignment alignment)
{
    const CGFloat room = rect.width() - caretWidth;
    CGFloat x = rect.minX();
    // With a rect from 0 to 100 and text 120 wide, room is 98, so x = 100 - 2 - 120 = -22 and the
    // caret lands at 98.
    if (textWidth > room)
        x = rect.maxX() - caretWidth - textWidth;  // the end in view, the start cut
    else if (alignment == NSTextAlignment::Center)
        x = rect.minX() + (room - textWidth) / 2;
    else if (alignment == NSTextAlignment::Right)
        x = rect.minX() + room - textWidth;
    return {x, x + textWidth};
}

}  // namespace platform
