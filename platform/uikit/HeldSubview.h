#pragma once
// Views that keep one subview in a named slot (a table's header, a cell's accessory, a
// text field's left view) swap it the same way: the old view leaves, the new one joins.
#include "platform/uikit/UIView.h"

#include <memory>

namespace platform {

// Puts `view` (or nothing) in `slot`, taking the slot's old view out of `parent` when it
// is still there, and adds the new one on top of `parent`'s subviews.
void replaceHeldSubview(UIView& parent, std::shared_ptr<UIView>& slot, std::shared_ptr<UIView> view);

// The same for a background view: the new one goes behind every other subview and
// fills `parent`'s bounds.
void replaceHeldBackgroundView(UIView& parent, std::shared_ptr<UIView>& slot, std::shared_ptr<UIView> view);

}  // namespace platform
