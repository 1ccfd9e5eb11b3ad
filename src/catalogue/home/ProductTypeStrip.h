#pragma once
// The home list's strip of the three category buttons ("日用百货", "休闲美食", "电子通信",
// tags 0 to 2; the category's server id is the tag + 1). The chosen button shows its own
// select image as background and a red title.
#include "platform/uikit/UIButton.h"

#include <functional>
#include <memory>

namespace ProductTypeStrip {

inline constexpr int categoryCount = 3;

// Screen width / 375 × 93 + 20 points.
CGFloat height();

// The strip (grey 249/255) with its three buttons in tag order, the first one chosen;
// a tap on a button runs `action` with it.
std::shared_ptr<UIView> make(UIControl::Action action);

// Makes `chosen` the chosen button of its strip; the others go back to normal.
void choose(UIView& strip, UIButton& chosen);

}  // namespace ProductTypeStrip
