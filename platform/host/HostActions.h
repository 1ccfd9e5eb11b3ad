#pragma once
// What a person does on the screen, for the host's commands. Each returns the reason it
// could not be done, or nothing when done.
#include "platform/foundation/Geometry.h"

#include <optional>
#include <string>

namespace platform {

using ActionError = std::optional<std::string>;

// Taps the front-most view showing `text` (line breaks aside) at the middle of where the
// text is drawn, when a finger there reaches it: hit testing lands on it, inside it, on a
// view it lies in, or on a see-through view whose touches go to a control, cell or
// gesture-recognising view that holds it.
ActionError tapText(const std::string& text);
// The same for the front-most view showing the image loaded by `name` (an image-only
// button, a tappable image view).
ActionError tapImage(const std::string& name);
ActionError tapPoint(CGPoint point);
ActionError drag(CGPoint from, CGPoint to);
// Types into the focused text input.
ActionError typeText(const std::string& text);
// The top screen's back button: a touchable view of the top screen that shows "返回",
// "Back" or "back", or an image whose name holds "back" (any case), front-most first;
// with none, the top navigation stack is popped.
ActionError goBack();
// Taps item `index` (from 0) of the tab bar on screen.
ActionError selectTab(long index);
// Fails unless `text` is on screen: a view showing it (line breaks aside), the alert's
// title or message, or the tip.
ActionError expectText(const std::string& text);
// Fails when `text` is on screen, as expectText reads it.
ActionError expectNoText(const std::string& text);
// Writes the screen as NAME.png into `folder` (made when missing).
ActionError takeShot(const std::string& folder, const std::string& name);

}  // namespace platform
