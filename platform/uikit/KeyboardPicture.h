#pragma once
// A picture of the on-screen keyboard in the light style of the phone's system: white
// rounded keys with a soft shadow on light grey, three rows of letters (shift and delete
// beside the last) and a row with the number switch, the space bar and return. It is only
// a picture: typing comes from the host (a script's commands, the desktop's keyboard).
#include "platform/foundation/Geometry.h"

class DrawingContext;

namespace platform {

// The keyboard filling `frame` (in the context's user space).
void drawKeyboardPicture(DrawingContext& context, CGRect frame);
// Over a picture of the whole screen: the keyboard where it is while it shows.
void drawShownKeyboard(DrawingContext& screen);

}  // namespace platform
