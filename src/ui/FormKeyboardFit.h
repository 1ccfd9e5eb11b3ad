#pragma once
// FormKeyboardFit: keeps a form usable while the keyboard shows without moving the screen:
// the status bar and the title bar (with its back button) stay where they are, and only the
// form's scroll view scrolls. While a field of the form has the focus, the scroll view's
// bottom inset grows by what the keyboard covers of it, so that every part of the form (its
// confirming button too) can be scrolled above the keyboard, and it scrolls the least
// distance that shows the focused field between the bar laid over its top, if any, and the
// keyboard. When the keyboard hides, the inset goes back and the content returns to where
// it rested before the keyboard showed.
//
// It acts only for a focused field inside its scroll view while that is on screen, so a
// field elsewhere, or on a screen pushed over the form, leaves the form as it is.
#include "platform/foundation/Geometry.h"

#include <memory>
#include <vector>

class UIScrollView;
class UIView;

class FormKeyboardFit {
public:
    // Observes the keyboard while this object lives. `topBar` is the bar that may lie in
    // front of the form's top (the screen's title bar): the form's part under it is not
    // seen.
    FormKeyboardFit(const std::shared_ptr<UIScrollView>& form, const std::shared_ptr<UIView>& topBar);
    FormKeyboardFit(const FormKeyboardFit&) = delete;
    FormKeyboardFit& operator=(const FormKeyboardFit&) = delete;

private:
    void keyboardShown(CGRect keyboard);
    void keyboardHidden();
    // The points of the form's top that the bar lies over.
    CGFloat barCover(const UIScrollView& form) const;

    std::weak_ptr<UIScrollView> form_;
    std::weak_ptr<UIView> topBar_;
    CGFloat addedInset_ = 0;  // what the keyboard added to the bottom inset
    bool fitted_ = false;
    CGFloat restingOffset_ = 0;  // the content's offset before the keyboard showed
    std::vector<std::shared_ptr<void>> observations_;
};
