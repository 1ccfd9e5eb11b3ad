#pragma once
// What a person would call wrong with the screen as it stands, read from the view tree:
// - a control that lies (partly) off the screen, beyond where its scroll view scrolls or
//   cut by a holder that clips, or whose visible part lies under a view that takes its
//   touches;
// - a text cut by its view's bounds or running past them (measured with the text layout
//   that draws it), cut by a holder, or lying under another text or a view that paints;
// - a scroll view whose viewport (its frame less its content insets) reaches past the
//   screen or lies under a view that takes its touches, so its end can never be reached.
// While the on-screen keyboard shows, its frame covers what lies under it. Content a
// scroll view has scrolled away is not a fault: a person scrolls it back.
#include <string>
#include <vector>

class UIView;

namespace platform {

struct LayoutFault {
    UIView* view = nullptr;
    std::string subject;  // the view as a person names it: "\"登录\" (UIButton)"
    std::string problem;  // "lies under \"使用第三方账号登陆\" (UILabel)"
    std::string line() const { return subject + ": " + problem; }
};

std::vector<LayoutFault> checkLayout();
// One line per fault.
std::string formatLayoutFaults(const std::vector<LayoutFault>& faults);

}  // namespace platform
