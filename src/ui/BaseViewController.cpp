/*
 * Gives every screen its own title bar, its shared views and its common behaviour. The views are
 * made lazily, each on first access and kept afterwards. topHeight_ is shared state: it is 0 until
 * topTitleView() sets it to kTitleBarHeight, and the title label, back button and right button
 * take their y positions from it. Those pieces must therefore be made after the title bar.
 * setTopView and its variants build the bar in that order. The life-cycle overrides keep the
 * navigation bar hidden and the status bar light, and they make each appearing screen the delegate
 * of the swipe-back gesture.
 */
#include "src/ui/BaseViewController.h"

#include "platform/foundation/Log.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/ProgressHUD.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScreen.h"
#include "src/core/Utilities.h"
#include "src/ui/BackButton.h"
#include "src/ui/FormKeyboardFit.h"
#include "src/ui/Grey.h"
#include "src/ui/ScreenMetrics.h"

namespace {

// Without a shared application this does nothing. It runs both on load and on every appearance.
void setLightStatusBar()
{
    if (auto* application = UIApplication::sharedApplication())
        application->setStatusBarStyle(UIStatusBarStyle::LightContent);
}

}  // namespace

BaseViewController::BaseViewController() = default;

BaseViewController::~BaseViewController() = default;

// ---- Lazily made views ----

std::shared_ptr<UITableView> BaseViewController::makeTableView(UITableViewStyle style)
{
    // The table starts with a zero frame, so the caller must size it. It is added to the view at
    // once. The base data source reports 0 sections, so the table stays empty until a subclass
    // overrides those methods.
    auto table = UITableView::create(CGRectZero, style);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->setIndicatorStyle(UIScrollViewIndicatorStyle::White);
    table->setScrollEnabled(true);
    table->setUserInteractionEnabled(true);
    table->setDelegate(weakSelfAs<UITableViewDelegate>());
    table->setDataSource(weakSelfAs<UITableViewDataSource>());
    table->setBackgroundColor(grey(246));
    table->setBackgroundView(nullptr);
    view()->addSubview(table);
    return table;
}

std::shared_ptr<UITableView> BaseViewController::tableView()
{
    // The plain and grouped tables are separate objects, and a screen can have both.
    if (!tableView_)
        tableView_ = makeTableView(UITableViewStyle::Plain);
    return tableView_;
}

std::shared_ptr<UITableView> BaseViewController::groupTableView()
{
    if (!groupTableView_)
        groupTableView_ = makeTableView(UITableViewStyle::Grouped);
    return groupTableView_;
}

std::shared_ptr<UIImageView> BaseViewController::topTitleView()
{
    if (!topTitleView_) {
        // topHeight_ is set before any child is made, so the hairline and the label get positions
        // relative to the bar's foot rather than 0.
        topHeight_ = kTitleBarHeight;
        const CGFloat width = screenWidth();
        auto bar = UIImageView::create(CGRectMake(0, 0, width, topHeight_));
        bar->setImage(UIImage::imageNamed("titleBg"));
        bar->setBackgroundColor(grey(247));
        bar->setUserInteractionEnabled(true);

        // The hairline is 0.5 thick and lies at y = topHeight_ - 0.5, along the bar's bottom edge.
        auto line = UIView::create(CGRectMake(0, topHeight_ - 0.5, width, 0.5));
        line->setBackgroundColor(grey(216));
        line->setTag(-1);
        bar->addSubview(line);
        topTitleLine_ = line;

        topTitleView_ = bar;
        // If the label is first made here, it sits at y = topHeight_ - 44. A label asked for
        // earlier was placed with topHeight_ 0, at y = -44. Only titleAcrossView places it again.
        bar->addSubview(topTitleLabel());
        view()->addSubview(bar);
    }
    return topTitleView_;
}

std::shared_ptr<UILabel> BaseViewController::topTitleLabel()
{
    if (!topTitleLabel_) {
        // The width comes from the view's frame, leaving 40 points on each side for the buttons. A
        // width of 320 gives a label from 40 to 280.
        const CGFloat width = view()->frame().size.width;
        auto label = UILabel::create(CGRectMake(40, topHeight_ - 44, width - 80, 44));
        label->setTextAlignment(NSTextAlignment::Center);
        label->setTextColor(UIColor::whiteColor());
        label->setBackgroundColor(UIColor::clearColor());
        label->setFont(UIFont::systemFontOfSize(18));
        topTitleLabel_ = label;
    }
    return topTitleLabel_;
}

std::shared_ptr<BackButton> BaseViewController::backBtn()
{
    if (!backBtn_) {
        auto button = BackButton::buttonWithType(UIButtonType::Custom);
        // With the bar made, y = 64 - 39 = 25. The button is 34 tall, so it ends 5 points above
        // the bar's foot. backAction is virtual, so a subclass can change what a tap does.
        button->setFrame(CGRectMake(15, topHeight_ - 39, 100, 34));
        button->setTitle(std::string("返回"), UIControlStateNormal);
        button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
        button->addTarget(
            weakSelfAs<BaseViewController>(), &BaseViewController::backAction, UIControlEventTouchUpInside);
        backBtn_ = button;
    }
    return backBtn_;
}

std::shared_ptr<UIButton> BaseViewController::rightBtn()
{
    if (!rightBtn_) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        // The button is 34 wide and starts 40 from the right edge. A width of 320 gives 280 to
        // 314.
        button->setFrame(CGRectMake(view()->frame().size.width - 40, topHeight_ - 39, 34, 34));
        button->titleLabel()->setFont(UIFont::systemFontOfSize(18));
        button->addTarget(
            weakSelfAs<BaseViewController>(), &BaseViewController::rightBtnClick, UIControlEventTouchUpInside);
        rightBtn_ = button;
    }
    return rightBtn_;
}

std::shared_ptr<UIScrollView> BaseViewController::scrollView()
{
    if (!scrollView_) {
        // The scroll view has no frame yet, so the screen must size it.
        auto scroll = UIScrollView::create();
        scroll->setDelegate(weakSelfAs<UIScrollViewDelegate>());
        scroll->setShowsVerticalScrollIndicator(false);
        scroll->setAutoresizesSubviews(false);
        scroll->setUserInteractionEnabled(true);
        scrollView_ = scroll;
        view()->addSubview(scroll);
    }
    return scrollView_;
}

// ---- Life cycle ----

void BaseViewController::loadView()
{
    UIViewController::loadView();
}

void BaseViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    setAutomaticallyAdjustsScrollViewInsets(false);
    setEdgesForExtendedLayout(UIRectEdgeNone);
    setLightStatusBar();
}

void BaseViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (auto* navigation = navigationController()) {
        // The navigation bar is hidden because every screen draws its own title bar. It is set on
        // each appearance because the navigation controller is shared between screens.
        navigation->navigationBar().setTranslucent(false);
        navigation->setNavigationBarHidden(true);
    }
    setLightStatusBar();
}

void BaseViewController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    if (auto* navigation = navigationController()) {
        // This is reassigned on every appearance, so the screen currently shown answers
        // gestureRecognizerShouldBegin.
        if (auto* gesture = navigation->interactivePopGestureRecognizer())
            gesture->setDelegate(weakSelfAs<UIGestureRecognizerDelegate>());
    }
}

void BaseViewController::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
}

void BaseViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
}

void BaseViewController::didReceiveMemoryWarning()
{
    UIViewController::didReceiveMemoryWarning();
    NSLog("%s [Line %d] Commmon didReceiveMemoryWarning \n", "-[BaseViewController didReceiveMemoryWarning]", __LINE__);
}

// ---- Title bar ----

void BaseViewController::setTopView(const TopViewOptions& options)
{
    // The bar is made first so that topHeight_ is set before backBtn, rightBtn and the label
    // compute their frames.
    auto bar = topTitleView();
    bar->setUserInteractionEnabled(true);
    auto back = backBtn();
    // The default image is set on every call. leftImage or withoutBackButton below then overrides
    // it.
    back->setImage(UIImage::imageNamed("System_Nav_Back_btn"), UIControlStateNormal);
    bar->addSubview(back);
    topTitleLabel()->setText(options.title);
    if (options.titleAcrossView)
        topTitleLabel()->setFrame(CGRectMake(40, topHeight_ - 44, view()->frame().size.width - 80, 44));

    // The right button is made only when an image or a text is asked for. Otherwise it is never
    // created.
    if (options.rightImage || options.rightText) {
        auto right = rightBtn();
        if (options.rightImage)
            right->setImage(UIImage::imageNamed(*options.rightImage), UIControlStateNormal);
        if (options.rightText) {
            // The text variant uses fixed coordinates from the screen width, not topHeight_. A
            // screen width of 320 gives 266 to 300 at y 25.
            right->setFrame(CGRectMake(screenWidth() - 54, 25, 34, 34));
            right->setTitle(*options.rightText, UIControlStateNormal);
            right->setTitleColor(UIColor::rgb255(65, 151, 231), UIControlStateNormal);
            right->titleLabel()->setFont(UIFont::systemFontOfSize(17));
        }
        bar->addSubview(right);
    }

    // withoutBackButton wins over leftImage. The button is still made and added above, then taken
    // out again. A later setTopView call adds it back.
    if (options.withoutBackButton) {
        back->removeFromSuperview();
        back->setImage(nullptr, UIControlStateNormal);
    } else if (options.leftImage) {
        back->setImage(UIImage::imageNamed(*options.leftImage), UIControlStateNormal);
    }
    // Only the background colour changes. The "titleBg" image is still drawn over it.
    if (options.color)
        bar->setBackgroundColor(*options.color);
}

void BaseViewController::setTopViewWithTitle(const std::string& title)
{
    setTopView({.title = title});
}

void BaseViewController::setTopViewWithTitleWithLeftBtn(const std::string& title, const std::string&)
{
    setTopView({.title = title});
}

void BaseViewController::setTopViewWithTitleWithRightImage(const std::string& title, const std::string& imageName)
{
    setTopView({.title = title, .rightImage = imageName});
}

void BaseViewController::setTopViewWithTitleWithRightText(const std::string& title, const std::string& text)
{
    setTopView({.title = title, .rightText = text});
}

void BaseViewController::setTopViewWithTitleWithLeftImage(const std::string& title, const std::string& imageName)
{
    setTopView({.title = title, .leftImage = imageName});
}

void BaseViewController::setTopViewWithTitleWithLeftImageWithRightImage(
    const std::string& title, const std::optional<std::string>& leftImageName, const std::string& rightImageName)
{
    // A missing left name removes the back button. The right image is always set.
    setTopView({.title = title,
        .leftImage = leftImageName,
        .withoutBackButton = !leftImageName,
        .rightImage = rightImageName});
}

void BaseViewController::setTopViewWithTitleWithColor(const std::string& title, const UIColor& color)
{
    setTopView({.title = title, .color = color});
}

void BaseViewController::setTopViewWithTitleAndRightBtn(const std::string& title, const std::string& imageName)
{
    setTopView({.title = title, .rightImage = imageName, .titleAcrossView = true});
}

void BaseViewController::setTopViewWithTitleWithRightImageWithColor(
    const std::string& title, const std::string& imageName, const UIColor& color)
{
    setTopView({.title = title, .rightImage = imageName, .color = color});
}

// ---- Typing ----

void BaseViewController::fitFormToKeyboard(const std::shared_ptr<UIScrollView>& form)
{
    // Any previous FormKeyboardFit is destroyed and replaced. The stored topTitleView_ is passed
    // without making it, so a screen without a title bar passes null.
    formKeyboardFit_ = std::make_unique<FormKeyboardFit>(form, topTitleView_);
}

// ---- Actions and tips ----

void BaseViewController::backAction()
{
    // A screen outside a navigation controller ignores the tap.
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void BaseViewController::giveTipString(const std::optional<std::string>& text)
{
    Utilities::MsgBox(text);
}

void BaseViewController::showHUDText(const std::string& text, double delay)
{
    // The overlay is added to this screen's view and removed from it once hidden after `delay`
    // seconds.
    auto hud = ProgressHUD::showHUDAddedTo(*view(), true);
    hud->setMode(ProgressHUDMode::Text);
    hud->setLabelText(text);
    hud->setMargin(10);
    hud->setYOffset(100);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(true, delay);
}

bool BaseViewController::gestureRecognizerShouldBegin(UIGestureRecognizer*)
{
    auto* navigation = navigationController();
    // The gesture is refused only when there is a navigation controller with exactly one screen on
    // its stack. Without one, it is allowed.
    return !(navigation && navigation->viewControllers().size() == 1);
}
