#pragma once
// The pieces shared by the product page's dark panels (the success panel of an ordinary
// gift, and those of a phone-credit gift): the panel itself, its "恭喜您获奖" header, its
// grey labels and its big "确定" button. Lengths are in points; callers scale them.
#include "platform/foundation/Geometry.h"
#include "platform/uikit/UIControl.h"

#include <memory>
#include <string>
#include <vector>

class UIButton;
class UILabel;
class UIScrollView;
class UIView;

namespace GiftPanel {

// A label's own font size, for texts whose size the design leaves open.
inline constexpr CGFloat kPlainFontSize = 17;

// A panel with the dark background (40/40/40).
std::shared_ptr<UIView> makePanel(CGRect frame);
// The same panel as a scroll view, for content that may be taller than the panel.
std::shared_ptr<UIScrollView> makeScrollingPanel(CGRect frame);

// The centred header "恭喜您获奖" (18 pt), its left and top edges on the panel's, `topOffset`
// below the panel's top, as wide as the panel and 20 points high, laid out by constraints.
std::shared_ptr<UILabel> addHeader(UIView& panel, CGFloat topOffset);

// A grey (190/190/190) label of `fontSize` points, added to the panel.
std::shared_ptr<UILabel> addLabel(UIView& panel, CGRect frame, const std::string& text, CGFloat fontSize);

// A row of title and value, in scaled points.
struct Row {
    std::string title;
    std::string value;
    CGFloat titleY;
    CGFloat valueY;
    CGFloat valueHeight;
    CGFloat titleWidth;
};

// The rows' grey 13-point labels: each title at x 10X, 18Y high; each value at x 130X,
// 160X wide, on as many lines as it needs.
void addRows(UIView& panel, const std::vector<Row>& rows, CGFloat X, CGFloat Y);

// The white "确定" button (28 pt) that runs `action` on a tap (the caller's method, by
// `UIControl::targetAction`).
std::shared_ptr<UIButton> addConfirmButton(UIView& panel, CGRect frame, UIControl::Action action);

}  // namespace GiftPanel
