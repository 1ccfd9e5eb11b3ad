#pragma once
// The view of a container controller (navigation, tab bar): whenever it lays out, its
// controller places the children's views in it.
#include "platform/uikit/UIView.h"

#include <functional>

namespace platform {

class ContainerView : public UIView {
    MORAVI_CREATE(ContainerView)
    void layoutSubviews() override
    {
        UIView::layoutSubviews();
        if (layout_)
            layout_();
    }
    // The controller goes before its view may: it cuts the call-back.
    void forgetController() { layout_ = nullptr; }

protected:
    explicit ContainerView(CGRect frame, std::function<void()> layout) : UIView(frame), layout_(std::move(layout)) {}

private:
    std::function<void()> layout_;
};

}  // namespace platform
