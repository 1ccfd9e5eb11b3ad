#pragma once
// Whether a finger that hit testing gives to one view touches another: what `tap` and the
// layout check both ask of the view tree.
#include "platform/foundation/Geometry.h"

#include <optional>
#include <string>

class UIView;

namespace platform {

// The view a touch on `hit` goes to: the nearest of it and its holders that answers
// touches (a control, a table cell, a view with gesture recognisers); none when no one does.
UIView* touchTaker(UIView* hit);
// Whether `view` paints anything over what lies below it: a background, a text, an image.
bool paints(const UIView& view);
// Whether a touch that hit testing gives to `hit` is a touch on `target`: `hit` is the
// target, inside it or holds it; or it lets the target show through and hands its touches
// to a holder of the target (a cell's clear content view above a label the cell holds
// elsewhere).
bool touchReaches(UIView* hit, UIView* target);

// The on-screen keyboard's frame while it shows: it takes the touches there.
std::optional<CGRect> shownKeyboardFrame();
// Whether the shown keyboard takes a touch at `point` (on screen).
bool onShownKeyboard(CGPoint point);
// None when a finger at `point` (on screen) reaches `target`; else what takes the touch
// instead, named: the keyboard, a view, or nothing.
std::optional<std::string> touchTakerInstead(CGPoint point, UIView* target);
// None when a finger anywhere in `area` (on screen, sampled on a grid) reaches `target`;
// else what takes the touches at some of it, as "lies under X, which takes its touches".
std::optional<std::string> touchCover(CGRect area, UIView* target);

}  // namespace platform
