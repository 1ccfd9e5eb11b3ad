#pragma once
// The screen of a guide (UserGuideViewController, UseGuideViewController): no title bar,
// the guide's pages over the whole view, light status bar. `GuideView` is UserGuideView
// or UseGuideView.
#include "platform/uikit/UIApplication.h"
#include "src/ui/BaseViewController.h"

#include <memory>

template <class GuideView>
class GuideScreen : public BaseViewController {
public:
    // Made on first access, its superVC this screen.
    std::shared_ptr<GuideView> userGuideView()
    {
        if (!userGuideView_) {
            userGuideView_ = GuideView::create();
            if (auto self = weak_from_this().lock())
                userGuideView_->setSuperVC(std::static_pointer_cast<BaseViewController>(self));
        }
        return userGuideView_;
    }
    void setUserGuideView(std::shared_ptr<GuideView> view) { userGuideView_ = std::move(view); }

    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        view()->addSubview(userGuideView());
    }

    void viewWillAppear(bool animated) override
    {
        BaseViewController::viewWillAppear(animated);
        UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::LightContent);
    }

protected:
    GuideScreen() = default;

private:
    std::shared_ptr<GuideView> userGuideView_;
};
