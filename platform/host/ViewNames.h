#pragma once
// Views named as a person (and a developer reading a report) knows them.
#include <string>

class UIView;

namespace platform {

// The view's class without namespaces: "UIButton", "LoginTextField".
std::string shortClassName(const UIView& view);
// Its text, else its image, with its class: "\"登录\" (UIButton)", "image \"back\" (UIButton)";
// a button's title label is named as its button.
std::string nameOf(const UIView& view);

}  // namespace platform
