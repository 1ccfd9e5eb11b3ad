#pragma once
// What a person would call wrong with the screen as it stands, read from the view tree:
// - a control that lies (partly) off the screen, beyond where its scroll view scrolls or
//   cut by a holder that clips, or whose visible part lies under a view that takes its
//   touches;
// - a text cut by its view's bounds or running past them (measured with the text layout
//   that draws it), cut by a holder, or lying under another text or a view that paints;
// - a scroll view whose viewport (its frame less its content insets) reaches past the
//   screen or lies under a view that takes its touches, so its end can never be reached;
// - a text in a scroll view's content (a web page's lines) under a view over the scroll
//   view's top or bottom where no scrolling brings it out;
// - a control or a text under the status bar's band;
// - a text field or text view reaching past the box a holder draws behind it (its text
//   and caret go with it);
// - status-bar ink that reads below 3:1 on what the screen draws under it.
// While the on-screen keyboard shows, its frame covers what lies under it; over a scroll
// view's bottom it is a bar like any other, which a bottom inset as tall lets the content
// scroll clear of (a form typed in). Content a scroll view has scrolled away is not a
// fault: a person scrolls it back.
#include <string>
#include <vector>

class UIView;

namespace platform {

struct LayoutFault {
    UIView* view = nullptr;  // none for the status bar
    std::string subject;     // the view as a person names it: "\"登录\" (UIButton)"
    std::string problem;     // "lies under \"使用第三方账号登陆\" (UILabel)"
    std::string line() const { return subject + ": " + problem; }
};

std::vector<LayoutFault> checkLayout();
// One line per fault.
std::string formatLayoutFaults(const std::vector<LayoutFault>& faults);

}  // namespace platform
