/*
 * Runs the product page's life cycle and its fixed views: the title, the map button in the title
 * bar, the product image and the full-width get button below it. Each view is built lazily once
 * and kept in a member. The get button's action is chosen from the product record when the button
 * is built, and leads into the share, phone-credit or sold-out road. viewDidLoad starts the survey
 * lookup. Share observing stops when the page disappears, and confirm or an alert's button leave
 * the page.
 */
#include "src/catalogue/product/ProductInfoViewController.h"

#include "src/catalogue/home/LocationButton.h"
#include "src/core/Keys.h"

#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/WebImage.h"
#include "src/catalogue/home/AdClickLog.h"
#include "src/catalogue/product/ProductGiftRules.h"
#include "src/core/RecordsAddresses.h"
#include "src/ui/ScreenFactors.h"
#include "src/ui/ScreenMetrics.h"
#include "src/ui/ScreenPushing.h"

#include <cstdlib>

namespace {

// The tab confirmClick switches to; it is used only when the tab bar has more tabs than this
// index.
constexpr long kTicketTabIndex = 1;
// Scaled by the height factor; the image view ends where the button of this height begins.
constexpr CGFloat kGetButtonHeight = 50;

MORAVI_REGISTER_CONTROLLER(ProductInfoViewController);

}  // namespace

ProductInfoViewController::~ProductInfoViewController()
{
    stopObservingShareResult();
}

// ---- Life cycle ----

void ProductInfoViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTopViewWithTitle("产品活动");
    // Called for its side effect: the first call builds the button and adds it to the title view.
    locationButton();
    // The survey lookup either shows the survey or prepares dict_ with a plain record.
    getKnockInfo();
    // atoi reads leading digits and gives 0 for unreadable text, so any banner_ reading as 1 logs
    // the ad click.
    if (std::atoi(banner_.c_str()) == 1)
        updateList();
}

void ProductInfoViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Built on the first appearance; later appearances reuse them.
    productImageView();
    getProductButton();
}

void ProductInfoViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // Leaving the page ends a pending share, so a WeChat answer that arrives later doesn't act and
    // addProduct can start again.
    stopObservingShareResult();
}

// ---- Views ----

std::shared_ptr<UIButton> ProductInfoViewController::makeMapButton() const
{
    auto button = LocationButton::buttonWithType(UIButtonType::Custom);
    // A 48 by 44 button at y 20, 15 points in from the right: x 312 on a 375-point screen.
    button->setFrame(CGRectMake(screenSize().width - 48 - 15, 20, 48, 44));
    return button;
}

std::shared_ptr<UIButton> ProductInfoViewController::locationButton()
{
    if (!locationButton_) {
        auto button = makeMapButton();
        button->setImage(UIImage::imageNamed("location"), UIControlStateNormal);
        button->setTitle(std::string("定位"), UIControlStateNormal);
        button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
        button->titleLabel()->setTextAlignment(NSTextAlignment::Right);
        button->addTarget(weakSelfAs<ProductInfoViewController>(), &ProductInfoViewController::jumoToMapVC,
            UIControlEventTouchUpInside);
        // Being in the title view, the button stays in front when the raised form slides under the
        // title bar.
        topTitleView()->addSubview(button);
        locationButton_ = button;
    }
    return locationButton_;
}

std::shared_ptr<UIImageView> ProductInfoViewController::productImageView()
{
    if (!productImageView_) {
        const CGSize screen = screenSize();
        const CGFloat getButtonHeight = kGetButtonHeight * platform::screenHeightFactor();
        auto imageView = UIImageView::create(
            CGRectMake(0, kTitleBarHeight, screen.width, screen.height - kTitleBarHeight - getButtonHeight));
        view()->addSubview(imageView);
        sd_setImageWithURL(
            imageView.get(), ProductGift::pageImageURL(infoDic_), UIImage::imageNamed("placeholderImage"));
        productImageView_ = imageView;
    }
    return productImageView_;
}

std::shared_ptr<UIButton> ProductInfoViewController::getProductButton()
{
    if (!getProductButton_) {
        const CGSize screen = screenSize();
        const CGFloat height = kGetButtonHeight * platform::screenHeightFactor();
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRectMake(0, screen.height - height, screen.width, height));
        button->setBackgroundImage(UIImage::imageNamed("getProduct_normal"), UIControlStateNormal);
        button->setBackgroundImage(UIImage::imageNamed("getProduct_height"), UIControlStateHighlighted);

        // Chosen once at build time: with gifts left, the share road; with none, phone credit
        // shows the sold-out alert and an ordinary gift goes to produceTicketUnshared. A later
        // change to infoDic_ doesn't change it.
        void (ProductInfoViewController::*action)();
        if (ProductGift::hasGiftsLeft(infoDic_))
            action = &ProductInfoViewController::addProduct;
        else if (ProductGift::isPhoneCredit(check_, infoDic_))
            action = &ProductInfoViewController::knockFinish;
        else
            action = &ProductInfoViewController::produceTicketUnshared;
        button->addTarget(weakSelfAs<ProductInfoViewController>(), action, UIControlEventTouchUpInside);
        view()->addSubview(button);
        getProductButton_ = button;
    }
    return getProductButton_;
}

// ---- Actions ----

void ProductInfoViewController::jumoToMapVC()
{
    ScreenPushing::pushScreenNamed(*this, "MapViewController");
}

void ProductInfoViewController::confirmClick()
{
    // Keeps the page alive to the end although leaving the tab lets it go.
    auto self = weak_from_this().lock();
    NSNotificationCenter::defaultCenter().postNotificationName(NotificationName::refreshUsedTicket);
    // Switching happens only when the tab at index 1 exists; the count is cast to long to compare
    // with the signed constant.
    if (auto* tabs = tabBarController(); tabs && long(tabs->viewControllers().size()) > kTicketTabIndex)
        tabs->setSelectedIndex(kTicketTabIndex);
    // After the tab switch, the page itself is popped.
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void ProductInfoViewController::clickedButtonAtIndex(UIAlertView*, long)
{
    // The alert's button goes back to the root; only alerts given this page as delegate reach
    // here.
    if (auto* navigation = navigationController())
        navigation->popToRootViewControllerAnimated(true);
}

void ProductInfoViewController::updateList()
{
    // Logs an ad click for bannerId_ with this page.
    AdClickLog::send(this, bannerId_);
}
