#pragma once
// The survey panel of the product page: the heading "感谢参与数据调查", the three groups
// (gender, age, occupation) with a radio button and a label per option, and the "确定"
// button. Laid out for the main screen, to be placed in the product page's view; it
// leaves the bottom 44 points of the screen uncovered, so the get button stays in reach.
// The panel scrolls where its rows are taller than it (the 480-point screen).
#include "platform/uikit/UIControl.h"

#include <memory>

class UIView;

namespace SurveyPanel {

// The panel, hidden. Each option's button carries the option's index as its tag, reaches
// from its circle under the option's text and runs `radio` on a tap of either; "确定" runs
// `confirm`.
std::shared_ptr<UIView> make(UIControl::Action radio, UIControl::Action confirm);

}  // namespace SurveyPanel
