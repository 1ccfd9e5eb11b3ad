#pragma once
// UITabBarController: one screen a tab, the selected one shown above a 49-point tab bar.
// Switching tabs runs the appearance calls (old will-disappear, new will-appear, old
// did-disappear, new did-appear); the delegate may refuse a tab a person taps. The bar
// hides while the selected navigation stack shows a pushed screen that asks for it
// (hidesBottomBarWhenPushed) and shows again on the root.
#include "platform/uikit/UITabBar.h"
#include "platform/uikit/UIViewController.h"

#include <memory>
#include <vector>

class UITabBarController;

class UITabBarControllerDelegate {
public:
    virtual ~UITabBarControllerDelegate() = default;
    virtual bool shouldSelectViewController(UITabBarController* tabs, UIViewController* controller) { return true; }
    virtual void didSelectViewController(UITabBarController* tabs, UIViewController* controller) {}
};

class UITabBarController : public UIViewController {
    MORAVI_CREATE(UITabBarController)
    ~UITabBarController() override;

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return tabs_; }
    // Replaces the tabs; the first (or the one still selected) is selected.
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated = false);

    // -1 with no tabs. Selecting in code asks no delegate (as on the platform).
    long selectedIndex() const { return selected_; }
    void setSelectedIndex(long index);
    UIViewController* selectedViewController() const;
    void setSelectedViewController(UIViewController* controller);

    UITabBar& tabBar();
    // What a finger on tab `index` does: asks the delegate, selects, tells the delegate.
    void tapTab(std::size_t index);

    // The delegate is weak; a controller may be its own delegate.
    void setDelegate(std::weak_ptr<UITabBarControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<UITabBarControllerDelegate> delegate() const { return delegate_.lock(); }

    // Whether the bar hides for the selected tab's top screen now.
    bool hidesTabBarNow() const;
    // Places the selected tab's view and the bar (the navigation calls it after each push
    // and pop).
    void layoutContent();

    void loadView() override;
    void viewDidLoad() override;

protected:
    UITabBarController();
    std::vector<UIViewController*> childrenShown() const override;

private:
    void select(long index);
    void refreshItems();

    std::vector<std::shared_ptr<UIViewController>> tabs_;
    long selected_ = -1;
    std::shared_ptr<UITabBar> bar_;
    std::weak_ptr<UITabBarControllerDelegate> delegate_;
};
