#pragma once
// BaseViewController: the base of every screen. It draws the application's own title bar
// (the navigation bar stays hidden), makes its shared views on first use, shows text
// tips through the progress overlay and gives every screen the same look: white
// background, light status bar, content below the status bar without automatic insets.
//
// Screens derive from it, call setTopViewWithTitle(...) in their initialize() (as the
// platform's initialisers do; that loads the view, so viewDidLoad runs then, on an owned
// screen) and use the lazily made views they need. Screens are made by T::create().
#include "platform/graphics/UIColor.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"
#include "src/core/ServiceRequest.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class BackButton;
class FormKeyboardFit;
class UIButton;

class BaseViewController : public UIViewController,
                           public UINavigationControllerDelegate,
                           public UIGestureRecognizerDelegate,
                           public UITableViewDelegate,
                           public UITableViewDataSource,
                           public UIScrollViewDelegate,
                           public UITextFieldDelegate,
                           public UIAlertViewDelegate {
    MORAVI_CREATE(BaseViewController)
    ~BaseViewController() override;

    // ---- Lazily made views (made on first access, the same object afterwards) ----
    // Plain table view, added to the view; delegate and data source this screen.
    std::shared_ptr<UITableView> tableView();
    // As tableView, grouped style.
    std::shared_ptr<UITableView> groupTableView();
    // The title bar (0, 0, screen width, 64) with "titleBg", added to the view.
    std::shared_ptr<UIImageView> topTitleView();
    // The grey hairline along the title bar's foot (tag -1), made with the title bar.
    const std::shared_ptr<UIView>& topTitleLine() const { return topTitleLine_; }
    // The title, inside the title bar.
    std::shared_ptr<UILabel> topTitleLabel();
    // "返回" with the back image; runs backAction.
    std::shared_ptr<BackButton> backBtn();
    // Runs rightBtnClick; placed only by the right-button variants.
    std::shared_ptr<UIButton> rightBtn();
    // Added to the view; delegate this screen.
    std::shared_ptr<UIScrollView> scrollView();

    // ---- Life cycle ----
    void loadView() override;
    // White background, no automatic scroll insets, no extended edges, light status bar.
    void viewDidLoad() override;
    // Opaque navigation bar, hidden; light status bar again.
    void viewWillAppear(bool animated) override;
    // Becomes the delegate of the navigation's swipe-back gesture.
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;
    bool prefersStatusBarHidden() const override { return false; }

    // ---- Title bar ----
    // What a title bar shows beyond its title; every variant below is one of these.
    struct TopViewOptions {
        std::string title = {};
        // The back button's image instead of "System_Nav_Back_btn".
        std::optional<std::string> leftImage = std::nullopt;
        // The back button leaves the bar (and shows no image).
        bool withoutBackButton = false;
        // The right button, in the bar with this image or this text (blue 17 pt at
        // (screen width - 54, 25, 34, 34)).
        std::optional<std::string> rightImage = std::nullopt;
        std::optional<std::string> rightText = std::nullopt;
        // The title label placed again across the view's width.
        bool titleAcrossView = false;
        // The title bar's background colour.
        std::optional<UIColor> color = std::nullopt;
    };
    void setTopView(const TopViewOptions& options);

    // Title bar made; back button ("System_Nav_Back_btn") and title in it.
    void setTopViewWithTitle(const std::string& title);
    // The same; the second argument is not used.
    void setTopViewWithTitleWithLeftBtn(const std::string& title, const std::string& unused);
    // Plus the right button with the named image.
    void setTopViewWithTitleWithRightImage(const std::string& title, const std::string& imageName);
    // Plus the right button at (screen width - 54, 25, 34, 34) with the text in blue 17 pt.
    void setTopViewWithTitleWithRightText(const std::string& title, const std::string& text);
    // The back button shows the named image instead.
    void setTopViewWithTitleWithLeftImage(const std::string& title, const std::string& imageName);
    // Right image variant; no left image name: the back button leaves the bar.
    void setTopViewWithTitleWithLeftImageWithRightImage(
        const std::string& title, const std::optional<std::string>& leftImageName, const std::string& rightImageName);
    // The title bar in the colour.
    void setTopViewWithTitleWithColor(const std::string& title, const UIColor& color);
    // The title label placed again across the view's width; right button with the image.
    void setTopViewWithTitleAndRightBtn(const std::string& title, const std::string& imageName);
    // Right image variant, the title bar in the colour.
    void setTopViewWithTitleWithRightImageWithColor(
        const std::string& title, const std::string& imageName, const UIColor& color);

    // ---- Typing ----
    // While the keyboard shows for a field of `form` (a scroll view of this screen), the
    // screen, its title bar and the status bar stay where they are: `form` alone scrolls
    // its field above the keyboard, and the rest of it can be scrolled there
    // (FormKeyboardFit). Call it once the title bar is made.
    void fitFormToKeyboard(const std::shared_ptr<UIScrollView>& form);

    // ---- Actions ----
    // Pops this screen from its navigation controller, animated.
    virtual void backAction();
    // Nothing.
    virtual void rightBtnClick() {}

    // ---- Tips ----
    // An alert "提示" with the text and "确定"; nothing for no text or the empty one.
    void giveTipString(const std::optional<std::string>& text);
    // A text tip 100 points below the view's centre, hidden after `delay` seconds.
    void showHUDText(const std::string& text, double delay);

    // ---- Table data source: an empty table (list screens override all three) ----
    long numberOfSectionsInTableView(UITableView* tableView) override { return 0; }
    long numberOfRowsInSection(UITableView* tableView, long section) override { return 0; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath) override
    {
        return nullptr;
    }

    // ---- Swipe back: refused while the navigation stack holds exactly one screen ----
    bool gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer) override;

protected:
    // The superclass initialiser only: nothing is made here.
    BaseViewController();

    // ---- Requests ----
    // Sends request `code` (its path filled by `values`, the overlay as the catalogue
    // says) with `parameters`; `onAnswer(Screen& self, bool success, const ServiceAnswer&)`
    // runs for that code's answer while this screen lives. A refused path sends nothing and
    // never answers (false). Screen is this screen's class, or a base of it that the
    // answer needs.
    template <class Screen, class OnAnswer>
    bool request(RequestCode code, const std::vector<Json>& values, const Json& parameters, OnAnswer onAnswer)
    {
        return request<Screen>(ServiceRequest::of(code, values), parameters, std::move(onAnswer));
    }
    // The same for a path already filled (a variant path of the code).
    template <class Screen, class OnAnswer>
    bool request(const ServiceRequest& filled, const Json& parameters, OnAnswer onAnswer)
    {
        static_assert(std::is_base_of_v<BaseViewController, Screen>, "Screen is a screen class");
        return sendServiceRequest(this, filled, parameters,
            [weak = weakSelfAs<Screen>(), onAnswer = std::move(onAnswer)](bool success, const ServiceAnswer& answer) {
                if (auto self = weak.lock())
                    onAnswer(*self, success, answer);
            });
    }

private:
    std::shared_ptr<UITableView> makeTableView(UITableViewStyle style);

    // The title bar's height: 0 until the title bar is first made, then 64 (parts of the
    // bar made before it lie above the screen's top).
    double topHeight_ = 0;
    std::shared_ptr<UITableView> tableView_;
    std::shared_ptr<UITableView> groupTableView_;
    std::shared_ptr<UIImageView> topTitleView_;
    std::shared_ptr<UIView> topTitleLine_;
    std::shared_ptr<UILabel> topTitleLabel_;
    std::shared_ptr<BackButton> backBtn_;
    std::shared_ptr<UIButton> rightBtn_;
    std::shared_ptr<UIScrollView> scrollView_;
    std::unique_ptr<FormKeyboardFit> formKeyboardFit_;
};
