// The log-in screen's views: the tall title bar, the tab strip, the two boxes and their
// buttons, the social strip; switching tabs and keeping the active box above the keyboard.
#include "src/account/LoginViewController.h"

#include "src/account/ChangePasswordViewController.h"
#include "src/account/UserAgreementViewController.h"

#include "src/core/Keys.h"
#include "src/ui/ForgetButton.h"
#include "src/ui/Grey.h"
#include "src/ui/LoginTextField.h"
#include "src/ui/ProgressButton.h"
#include "src/ui/ScreenFactors.h"
#include "src/ui/ScreenMetrics.h"
#include "src/ui/ScreenPushing.h"
#include "src/ui/UIView+Category.h"

#include "platform/foundation/JsonValues.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"

#include <algorithm>

namespace {

MORAVI_REGISTER_CONTROLLER(LoginViewController);

CGFloat sw()
{
    return platform::screenWidthFactor();
}
CGFloat sh()
{
    return platform::screenHeightFactor();
}
bool compact()
{
    return platform::isCompactScreen();
}

CGFloat titleBarHeight()
{
    return compact() ? 180 : 250 * sh();
}

// Where the panel begins: below the title bar and its 2-point white line.
CGFloat panelTop()
{
    return titleBarHeight() + 2;
}

// A form button `gap` below `box`, centred on the log-in box: on a compact screen the
// registration box is narrower, and both buttons keep one place across.
CGRect formButtonFrame(const UIView& box, const UIView& loginBox, CGFloat gap)
{
    const CGSize size = compact() ? CGSizeMake(179, 87) : CGSizeMake(179 * sw(), 87 * sh());
    return CGRectMake(loginBox.frame().midX() - size.width / 2, box.frame().maxY() + gap, size.width, size.height);
}

// A small link under `box`, 44 points from the screen's right edge.
CGRect linkFrame(const UIView& box, CGSize size)
{
    return CGRectMake(screenSize().width - 44 - size.width, box.frame().maxY() + 5, size.width, size.height);
}

// `view` at its natural size, centred across `parent` with its top at `top`.
void placeCentred(UIView& view, const UIView& parent, CGFloat top)
{
    const CGSize size = view.intrinsicContentSize();
    view.setFrame(CGRectMake(parent.bounds().midX() - size.width / 2, top, size.width, size.height));
}

}  // namespace

// ---- Building ----

void LoginViewController::initialize()
{
    BaseViewController::initialize();
    setTopViewWithTitle("");
    auto bar = topTitleView();
    const CGSize screen = screenSize();
    bar->setFrame(CGRectMake(0, 0, screen.width, titleBarHeight()));
    topTitleLine()->setHidden(true);
    addTitleBarContents(*bar);
    // The title bar stays in the screen's view and the panel scrolls below it and its white
    // line, so the bar and its back button keep their place under the status bar while the
    // panel scrolls (for the keyboard, or on a short screen). The panel's content keeps the
    // screen's coordinates: its top inset passes over the title bar's place.
    auto scroll = scrollView();
    scroll->setFrame(CGRectMake(0, panelTop(), screen.width, screen.height - panelTop()));
    scroll->setContentInset(UIEdgeInsetsMake(-panelTop(), 0, 0, 0));
    scroll->setContentOffset(CGPointMake(0, panelTop()));
    addPanelContents(*scroll);
    fitFormToKeyboard(scroll);
    showTab(0);
}

void LoginViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    scrollView()->addGestureRecognizer(
        std::make_shared<UITapGestureRecognizer>(weak_from_this(), [this](UIGestureRecognizer*) { hidekeyBoard(); }));
}

void LoginViewController::fitPanelToScreen()
{
    const CGSize screen = screenSize();
    // On a 480-point screen the strip's place at the bottom lies under the log-in button:
    // it goes below the button there. (Placed here, once the title bar has its height: the
    // view loads while the screen is made.)
    UIViewCategory::setY(*bottomView_, std::max(screen.height - 85 * sh(), loginButton_->frame().maxY()));
    const CGFloat end = buttonType_ == 0 ? bottomView_->frame().maxY() : registButton_->frame().maxY();
    // At least the screen: the keyboard's inset lets the panel scroll its form above it.
    scrollView()->setContentSize(CGSizeMake(screen.width, std::max(screen.height, end)));
}

// The application's icon and name low in the bar, its white line just under it.
void LoginViewController::addTitleBarContents(UIImageView& bar)
{
    const CGRect bounds = bar.bounds();
    auto icon = UIImageView::create(UIImage::imageNamed("appIcon"));
    icon->layer().borderWidth = 5;
    icon->layer().borderColor = UIColor::whiteColor();
    icon->layer().cornerRadius = 6;
    icon->setClipsToBounds(true);
    const CGFloat side = compact() ? 74 : 89 * sh();
    const CGFloat iconBottom = bounds.maxY() - (compact() ? 64 : 79 * sh());
    icon->setFrame(CGRectMake(bounds.midX() - side / 2, iconBottom - side, side, side));
    bar.addSubview(icon);

    auto name = UILabel::create();
    name->setText("Moravi");
    name->setTextAlignment(NSTextAlignment::Center);
    name->setTextColor(UIColor::whiteColor());
    name->setFont(UIFont::systemFontOfSize(32.5));
    placeCentred(*name, bar, bounds.maxY() - 32 * sh() - name->intrinsicContentSize().height);
    bar.addSubview(name);

    auto line = UIView::create(CGRectMake(0, bounds.maxY(), screenSize().width, 2));
    line->setBackgroundColor(UIColor::whiteColor());
    bar.addSubview(line);
}

void LoginViewController::addPanelContents(UIScrollView& panel)
{
    const CGFloat width = screenSize().width;
    const CGFloat tabHeight = 44 * sh();
    midView_ = UIImageView::create(CGRectMake(0, panelTop(), width, tabHeight));
    midView_->setImage(UIImage::imageNamed("loginImage"));
    midView_->setUserInteractionEnabled(true);
    midView_->addSubview(makeTabButton(0, "登录", width / 2, tabHeight));
    midView_->addSubview(makeTabButton(1, "注册", width / 2, tabHeight));
    panel.addSubview(midView_);

    // The log-in tab.
    loginBox_ = compact() ? makeBox("loginBgView", CGSizeMake(272, 79), 18, 2)
                          : makeBox("loginBgView", CGSizeMake(272 * sw(), 92 * sh()), 44 * sh(), 2);
    const UIView& loginBox = *loginBox_.view;
    panel.addSubview(loginBox_.view);
    loginButton_ = makeFormButton("loginButton", "loginButtonSelected", &LoginViewController::loginAction);
    loginButton_->setFrame(formButtonFrame(loginBox, loginBox, compact() ? 32 : 32 * sh()));
    panel.addSubview(loginButton_);
    forgetPasswordButton_ = makeForgetPasswordButton();
    forgetPasswordButton_->setFrame(linkFrame(loginBox, CGSizeMake(82, 20)));
    panel.addSubview(forgetPasswordButton_);
    bottomView_ = makeSocialStrip();
    panel.addSubview(bottomView_);

    // The registration tab, scaled on every screen, compact ones too.
    registBox_ = makeBox("registBgView", CGSizeMake(272 * sw(), 138 * sh()), 44 * sh(), 3);
    const UIView& registBox = *registBox_.view;
    panel.addSubview(registBox_.view);
    registButton_ = makeFormButton("registButton", "registButtonSelected", &LoginViewController::registAction);
    registButton_->setFrame(formButtonFrame(registBox, loginBox, compact() ? 32 : 45 * sh()));
    panel.addSubview(registButton_);
    progressButton_ = makeAgreementButton();
    progressButton_->setFrame(linkFrame(registBox, CGSizeMake(110, 20)));
    panel.addSubview(progressButton_);
}

// ---- Views ----

std::shared_ptr<UIButton> LoginViewController::makeTabButton(long tag, const char* title, CGFloat width, CGFloat height)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(tag * width, 0, width, height));
    button->setTitle(std::string(title), UIControlStateNormal);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->setTag(tag);
    button->addTarget(weakSelfAs<LoginViewController>(), &LoginViewController::changeType, UIControlEventTouchUpInside);
    return button;
}

// A box below the tab strip holding `fields` rows, each as wide as the box.
LoginViewController::FieldBox LoginViewController::makeBox(
    const char* imageName, CGSize size, CGFloat gap, int fields) const
{
    FieldBox box;
    box.view = UIImageView::create(CGRectMake(
        (screenSize().width - size.width) / 2, UIViewCategory::bottom(*midView_) + gap, size.width, size.height));
    box.view->setImage(UIImage::imageNamed(imageName));
    box.view->setUserInteractionEnabled(true);
    struct Field {
        long tag;
        const char* placeholder;
        bool secure;
    };
    static constexpr Field rows[] = {{kUserNameTag, "请输入用户名", false}, {kPasswordTag, "请输入密码", true},
        {kTelephoneTag, "请输入手机号", false}};
    // The rows share the box drawn for them: its lines part them, and no text or caret runs
    // past its border (the boxes differ in width on a compact screen).
    const CGFloat rowHeight = size.height / fields;
    for (int i = 0; i < fields; ++i) {
        auto field = LoginTextField::create();
        field->setFrame(CGRectMake(0, i * rowHeight, size.width, rowHeight));
        field->setTag(rows[i].tag);
        field->setPlaceholder(std::string(rows[i].placeholder));
        field->setSecureTextEntry(rows[i].secure);
        field->setFont(UIFont::systemFontOfSize(10 * sh()));
        field->setLeftView(UIImageView::create(UIImage::imageNamed("loginTextfield_" + std::to_string(i))));
        field->setLeftViewMode(UITextFieldViewMode::Always);
        box.view->addSubview(field);
        box.fields.push_back(field);
    }
    return box;
}

// A button drawn by its background images, `action` on a tap.
std::shared_ptr<UIButton> LoginViewController::makeFormButton(
    const char* imageName, const char* pressedImageName, void (LoginViewController::*action)())
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setBackgroundImage(UIImage::imageNamed(imageName), UIControlStateNormal);
    button->setBackgroundImage(UIImage::imageNamed(pressedImageName), UIControlStateHighlighted);
    button->addTarget(weakSelfAs<LoginViewController>(), action, UIControlEventTouchUpInside);
    return button;
}

std::shared_ptr<ForgetButton> LoginViewController::makeForgetPasswordButton()
{
    auto button = ForgetButton::buttonWithType(UIButtonType::Custom);
    button->setImage(UIImage::imageNamed("forgetPsssword"), UIControlStateNormal);
    NSMutableAttributedString title("忘记密码？");
    const NSRange all = NSMakeRange(0, title.length());
    title.addAttribute(NSUnderlineStyleAttributeName, NSUnderlineStyleSingle, all);
    title.addAttribute(NSForegroundColorAttributeName, grey(187), all);
    title.addAttribute(NSFontAttributeName, UIFont::systemFontOfSize(12), all);
    button->setAttributedTitle(title, UIControlStateNormal);
    button->addTarget(
        weakSelfAs<LoginViewController>(), &LoginViewController::findPassword, UIControlEventTouchUpInside);
    return button;
}

std::shared_ptr<ProgressButton> LoginViewController::makeAgreementButton()
{
    auto button = ProgressButton::buttonWithType(UIButtonType::Custom);
    for (UIControlState state : {UIControlStateNormal, UIControlStateHighlighted, UIControlStateSelected})
        button->setImage(UIImage::imageNamed("progerssButton"), state);
    button->setTitle(std::string("是否同意《用户协议》"), UIControlStateNormal);
    button->setTitleColor(grey(187), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(9));
    button->addTarget(
        weakSelfAs<LoginViewController>(), &LoginViewController::jumpProgress, UIControlEventTouchUpInside);
    return button;
}

// At the screen's foot; fitPanelToScreen moves it below the log-in button where that
// reaches lower.
std::shared_ptr<UIView> LoginViewController::makeSocialStrip()
{
    const CGSize screen = screenSize();
    auto strip = UIView::create(CGRectMake(0, screen.height - 85 * sh(), screen.width, 85 * sh()));

    auto caption = UILabel::create();
    caption->setText("使用第三方账号登陆");
    caption->setTextColor(grey(142));
    caption->setFont(UIFont::systemFontOfSize(13));
    placeCentred(*caption, *strip, 0);
    strip->addSubview(caption);

    const CGRect rules[] = {compact() ? CGRectMake(20, 7, 79, 1) : CGRectMake(20 * sw(), 7 * sh(), 79 * sw(), sh()),
        compact() ? CGRectMake(222, 7, 79, 1) : CGRectMake(275 * sw(), 7 * sh(), 79 * sw(), sh())};
    for (const CGRect& frame : rules) {
        auto rule = UIView::create(frame);
        rule->setBackgroundColor(grey(234));
        strip->addSubview(rule);
    }

    auto weibo = UIButton::buttonWithType(UIButtonType::Custom);
    weibo->setTag(kWeiboTag);
    weibo->setBackgroundImage(UIImage::imageNamed("shareButton_2"), UIControlStateNormal);
    weibo->addTarget(
        weakSelfAs<LoginViewController>(), &LoginViewController::thirdPartLogin, UIControlEventTouchUpInside);
    const CGFloat side = 45 * sw();
    weibo->setFrame(CGRectMake(strip->bounds().midX() - side / 2, 23 * sh(), side, side));
    strip->addSubview(weibo);
    return strip;
}

// ---- Life cycle ----

void LoginViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    fitPanelToScreen();
    stopObserving();
    auto& centre = NSNotificationCenter::defaultCenter();
    auto weak = weakSelfAs<LoginViewController>();
    centre.addObserver(shared_from_this(), NotificationName::thirdPartLogin, [weak](const NSNotification& n) {
        if (auto self = weak.lock())
            self->thirdPartLoginService(n);
    });
}

void LoginViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    stopObserving();
}

void LoginViewController::stopObserving()
{
    NSNotificationCenter::defaultCenter().removeObserver(weak_from_this());
}

// ---- Tabs ----

void LoginViewController::changeType(UIButton* sender)
{
    showTab(sender ? sender->tag() : 0);
    fitPanelToScreen();
}

void LoginViewController::showTab(long type)
{
    buttonType_ = type;
    const bool logIn = buttonType_ == 0;
    midView_->setImage(UIImage::imageNamed(logIn ? "loginImage" : "registImage"));
    const double shownForLogIn = logIn ? 1 : 0;
    const double shownForRegistration = logIn ? 0 : 1;
    loginBox_.view->setAlpha(shownForLogIn);
    forgetPasswordButton_->setAlpha(shownForLogIn);
    loginButton_->setAlpha(shownForLogIn);
    registButton_->setAlpha(shownForRegistration);
    registBox_.view->setAlpha(shownForRegistration);
    progressButton_->setAlpha(shownForRegistration);
    bottomView_->setHidden(!logIn);
}

// ---- Keyboard ----

void LoginViewController::hidekeyBoard()
{
    loginBox_.view->endEditing(true);
    registBox_.view->endEditing(true);
}

// ---- Opening other screens ----

void LoginViewController::findPassword()
{
    ScreenPushing::pushHidingTabBar(*this, ChangePasswordViewController::create());
}

void LoginViewController::jumpProgress()
{
    ScreenPushing::pushHidingTabBar(*this, UserAgreementViewController::create());
}
