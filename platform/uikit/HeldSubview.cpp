/*
 * Swaps the view held in a slot: release takes the old one out and stores the new, then each
 * caller adds it on top or at the back.
 */
#include "platform/uikit/HeldSubview.h"

namespace platform {

namespace {

void release(UIView& parent, std::shared_ptr<UIView>& slot, std::shared_ptr<UIView> view)
{
    // Only while it is still this parent's subview; a view moved elsewhere stays where it is.
    if (slot && slot->superview() == &parent)
        slot->removeFromSuperview();
    slot = std::move(view);
}

}  // namespace

void replaceHeldSubview(UIView& parent, std::shared_ptr<UIView>& slot, std::shared_ptr<UIView> view)
{
    release(parent, slot, std::move(view));
    if (slot)
        parent.addSubview(slot);
}

void replaceHeldBackgroundView(UIView& parent, std::shared_ptr<UIView>& slot, std::shared_ptr<UIView> view)
{
    release(parent, slot, std::move(view));
    if (slot) {
        parent.insertSubview(slot, 0);
        slot->setFrame(parent.bounds());
    }
}

}  // namespace platform
