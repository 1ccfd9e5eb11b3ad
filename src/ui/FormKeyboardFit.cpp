#include "src/ui/FormKeyboardFit.h"

#include "platform/foundation/JsonValues.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIScrollView.h"

#include <algorithm>

namespace {

// The text input that has the focus, as a view.
UIView* focusedView()
{
    return dynamic_cast<UIView*>(UIResponder::currentFirstResponder());
}

CGRect onScreen(const UIView& view)
{
    return view.convertRectToView(view.bounds(), nullptr);
}

// Moves the content as the keyboard moves.
void settle(UIScrollView& form, CGFloat offsetY)
{
    const CGPoint offset{
        form.contentOffset().x, std::clamp(offsetY, form.minimumContentOffset().y, form.maximumContentOffset().y)};
    if (offset != form.contentOffset())
        UIView::animateWithDuration(platform::Keyboard::animationDuration, [&] { form.setContentOffset(offset); });
}

}  // namespace

FormKeyboardFit::FormKeyboardFit(const std::shared_ptr<UIScrollView>& form, const std::shared_ptr<UIView>& topBar)
    : form_(form), topBar_(topBar)
{
    auto& centre = NSNotificationCenter::defaultCenter();
    observations_.push_back(centre.addObserverForName(UIKeyboardWillShowNotification, [this](const NSNotification& n) {
        keyboardShown(CGRectFromJson(platform::field(n.userInfo, UIKeyboardFrameEndUserInfoKey)));
    }));
    observations_.push_back(
        centre.addObserverForName(UIKeyboardWillHideNotification, [this](const NSNotification&) { keyboardHidden(); }));
}

CGFloat FormKeyboardFit::barCover(const UIScrollView& form) const
{
    auto bar = topBar_.lock();
    // A bar inside the form scrolls with it and covers nothing.
    if (!bar || !bar->window() || bar->isDescendantOfView(&form))
        return 0;
    const CGRect formFrame = onScreen(form);
    return std::clamp(onScreen(*bar).maxY() - formFrame.minY(), CGFloat(0), formFrame.height());
}

void FormKeyboardFit::keyboardShown(CGRect keyboard)
{
    auto form = form_.lock();
    UIView* field = focusedView();
    if (!form || !form->window() || !field || !field->isDescendantOfView(form.get()))
        return;
    const CGRect frame = onScreen(*form);
    const CGFloat covered = std::clamp(frame.maxY() - keyboard.minY(), CGFloat(0), frame.height());
    if (!fitted_)
        restingOffset_ = form->contentOffset().y;
    fitted_ = true;
    UIEdgeInsets inset = form->contentInset();
    inset.bottom += covered - addedInset_;
    form->setContentInset(inset);
    addedInset_ = covered;

    // The least move that brings the field between the bar and the keyboard (its top first
    // when it cannot show whole): the field widened by what covers the form above and below.
    CGRect shown = form->convertRectFromView(field->bounds(), field);
    const CGFloat cover = barCover(*form);
    shown.origin.y -= cover;
    shown.size.height += cover + covered;
    UIView::animateWithDuration(
        platform::Keyboard::animationDuration, [&] { form->scrollRectToVisible(shown, false); });
}

void FormKeyboardFit::keyboardHidden()
{
    auto form = form_.lock();
    if (!form || !fitted_)
        return;
    fitted_ = false;
    UIEdgeInsets inset = form->contentInset();
    inset.bottom -= addedInset_;
    form->setContentInset(inset);
    addedInset_ = 0;
    settle(*form, restingOffset_);
}
