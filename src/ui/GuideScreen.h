#pragma once
// The screen of a guide (UserGuideViewController, UseGuideViewController): no title bar,
// the guide's pages over the whole view. `GuideView` is UserGuideView or UseGuideView.
#include "src/ui/BaseViewController.h"

#include <memory>

// The guides' status bar: the default style's dark ink (black).
inline constexpr UIStatusBarStyle kGuideStatusBarStyle = UIStatusBarStyle::Default;

template <class GuideView>
class GuideScreen : public BaseViewController {
public:
    // Made on first access, its superVC this screen.
    std::shared_ptr<GuideView> userGuideView()
    {
        if (!userGuideView_) {
            userGuideView_ = GuideView::create();
            userGuideView_->setSuperVC(weakSelfAs<BaseViewController>());
        }
        return userGuideView_;
    }

    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        view()->addSubview(userGuideView());
    }

    // The pages' pictures are pale at the top: the light style's white ink would not read
    // on them.
    UIStatusBarStyle preferredStatusBarStyle() const override { return kGuideStatusBarStyle; }

protected:
    GuideScreen() = default;

private:
    std::shared_ptr<GuideView> userGuideView_;
};
