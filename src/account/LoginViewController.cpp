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
#include "platform/uikit/LayoutConstraints.h"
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

// Where a form button (log-in, registration) placed `scaledGap` below its box ends.
CGFloat formButtonBottom(const UIView& box, CGFloat scaledGap)
{
    return box.frame().maxY() + (compact() ? 32 + 87 : (scaledGap + 87) * sh());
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
    if (UIView* line = bar->viewWithTag(-1))
        line->setHidden(true);
    // The title bar stays in the screen's view and the panel scrolls below it and its white
    // line, so the bar and its back button keep their place under the status bar while the
    // panel scrolls (for the keyboard, or on a short screen). The panel's content keeps the
    // screen's coordinates: its top inset passes over the title bar's place.
    auto scroll = scrollView();
    scroll->setFrame(CGRectMake(0, panelTop(), screen.width, screen.height - panelTop()));
    scroll->setContentInset(UIEdgeInsetsMake(-panelTop(), 0, 0, 0));
    scroll->setContentOffset(CGPointMake(0, panelTop()));
    fitFormToKeyboard(scroll);
    setTopView();
    buttonType_ = 0;
}

void LoginViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    scrollView()->addGestureRecognizer(
        std::make_shared<UITapGestureRecognizer>(weak_from_this(), [this](UIGestureRecognizer*) { hidekeyBoard(); }));
    bottomView();
}

void LoginViewController::fitPanelToScreen()
{
    const CGSize screen = screenSize();
    // On a 480-point screen the strip's place at the bottom lies under the log-in button:
    // it goes below the button there. (Placed here, once the title bar has its height: the
    // view loads while the screen is made.)
    auto strip = bottomView();
    UIViewCategory::setY(*strip, std::max(screen.height - 85 * sh(), formButtonBottom(*loginView(), 32)));
    const CGFloat end = buttonType_ == 0 ? bottomView()->frame().maxY() : formButtonBottom(*registView(), 45);
    // At least the screen: the keyboard's inset lets the panel scroll its form above it.
    scrollView()->setContentSize(CGSizeMake(screen.width, std::max(screen.height, end)));
}

void LoginViewController::setTopView()
{
    addTitleBarContents(*topTitleView());
    loginButton()->setAlpha(1);
    forgetPasswordButton()->setAlpha(1);
}

void LoginViewController::addTitleBarContents(UIImageView& bar)
{
    auto icon = UIImageView::create(UIImage::imageNamed("appIcon"));
    icon->layer().borderWidth = 5;
    icon->layer().borderColor = UIColor::whiteColor();
    icon->layer().cornerRadius = 6;
    icon->setClipsToBounds(true);
    bar.addSubview(icon);
    icon->mas_makeConstraints([&](ConstraintMaker& make) {
        const CGFloat side = compact() ? 74 : 89 * sh();
        make.size().equalTo(CGSizeMake(side, side));
        make.centerX().equalTo(&bar);
        make.bottom().equalTo(bar.mas_bottom()).offset(compact() ? -64 : -79 * sh());
    });

    auto name = UILabel::create();
    name->setText("Moravi");
    name->setTextAlignment(NSTextAlignment::Center);
    name->setTextColor(UIColor::whiteColor());
    name->setFont(UIFont::systemFontOfSize(32.5));
    bar.addSubview(name);
    name->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerX().equalTo(&bar);
        make.bottom().equalTo(bar.mas_bottom()).offset(-32 * sh());
    });

    auto line = UIView::create();
    line->setBackgroundColor(UIColor::whiteColor());
    bar.addSubview(line);
    line->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(bar.mas_bottom());
        make.left().equalTo(&bar);
        make.size().equalTo(CGSizeMake(screenSize().width, 2));
    });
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

std::shared_ptr<UIImageView> LoginViewController::midView()
{
    if (!midView_) {
        const CGFloat width = screenSize().width;
        const CGFloat height = 44 * sh();
        auto strip = UIImageView::create(CGRectMake(0, panelTop(), width, height));
        strip->setImage(UIImage::imageNamed("loginImage"));
        strip->setUserInteractionEnabled(true);
        strip->addSubview(makeTabButton(0, "登录", width / 2, height));
        strip->addSubview(makeTabButton(1, "注册", width / 2, height));
        scrollView()->addSubview(strip);
        midView_ = strip;
    }
    return midView_;
}

// A box below the tab strip holding `fields` rows, each as wide as the box.
std::shared_ptr<UIImageView> LoginViewController::makeBox(const char* imageName, CGSize size, CGFloat gap, int fields)
{
    auto box = UIImageView::create(CGRectMake(
        (screenSize().width - size.width) / 2, UIViewCategory::bottom(*midView()) + gap, size.width, size.height));
    box->setImage(UIImage::imageNamed(imageName));
    box->setUserInteractionEnabled(true);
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
        box->addSubview(field);
    }
    scrollView()->addSubview(box);
    return box;
}

std::shared_ptr<UIImageView> LoginViewController::loginView()
{
    if (!loginView_) {
        loginView_ = compact() ? makeBox("loginBgView", CGSizeMake(272, 79), 18, 2)
                               : makeBox("loginBgView", CGSizeMake(272 * sw(), 92 * sh()), 44 * sh(), 2);
    }
    return loginView_;
}

// Scaled on every screen, compact ones too.
std::shared_ptr<UIImageView> LoginViewController::registView()
{
    if (!registView_) {
        registView_ = makeBox("registBgView", CGSizeMake(272 * sw(), 138 * sh()), 44 * sh(), 3);
        registView_->setAlpha(0);
    }
    return registView_;
}

// A button drawn by its background images, in the scroll view, `action` on a tap.
std::shared_ptr<UIButton> LoginViewController::makeFormButton(
    const char* imageName, const char* pressedImageName, void (LoginViewController::*action)())
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setBackgroundImage(UIImage::imageNamed(imageName), UIControlStateNormal);
    button->setBackgroundImage(UIImage::imageNamed(pressedImageName), UIControlStateHighlighted);
    button->addTarget(weakSelfAs<LoginViewController>(), action, UIControlEventTouchUpInside);
    scrollView()->addSubview(button);
    return button;
}

std::shared_ptr<UIButton> LoginViewController::loginButton()
{
    if (!loginButton_) {
        loginButton_ = makeFormButton("loginButton", "loginButtonSelected", &LoginViewController::loginAction);
        auto box = loginView();
        loginButton_->mas_makeConstraints([&](ConstraintMaker& make) {
            make.size().equalTo(compact() ? CGSizeMake(179, 87) : CGSizeMake(179 * sw(), 87 * sh()));
            make.centerX().equalTo(box);
            make.top().equalTo(box->mas_bottom()).offset(compact() ? 32 : 32 * sh());
        });
    }
    return loginButton_;
}

std::shared_ptr<UIButton> LoginViewController::registButton()
{
    if (!registButton_) {
        registButton_ = makeFormButton("registButton", "registButtonSelected", &LoginViewController::registAction);
        auto box = registView();
        auto loginBox = loginView();
        registButton_->mas_makeConstraints([&](ConstraintMaker& make) {
            make.size().equalTo(compact() ? CGSizeMake(179, 87) : CGSizeMake(179 * sw(), 87 * sh()));
            make.centerX().equalTo(loginBox);
            make.top().equalTo(box->mas_bottom()).offset(compact() ? 32 : 45 * sh());
        });
    }
    return registButton_;
}

std::shared_ptr<ForgetButton> LoginViewController::forgetPasswordButton()
{
    if (!forgetPasswordButton_) {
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
        scrollView()->addSubview(button);
        auto box = loginView();
        auto screenView = view();
        button->mas_makeConstraints([&](ConstraintMaker& make) {
            make.size().equalTo(CGSizeMake(82, 20));
            make.top().equalTo(box->mas_bottom()).offset(5);
            make.right().equalTo(screenView->mas_right()).offset(-44);
        });
        forgetPasswordButton_ = button;
    }
    return forgetPasswordButton_;
}

std::shared_ptr<ProgressButton> LoginViewController::progressButton()
{
    if (!progressButton_) {
        auto button = ProgressButton::buttonWithType(UIButtonType::Custom);
        for (UIControlState state : {UIControlStateNormal, UIControlStateHighlighted, UIControlStateSelected})
            button->setImage(UIImage::imageNamed("progerssButton"), state);
        button->setTitle(std::string("是否同意《用户协议》"), UIControlStateNormal);
        button->setTitleColor(grey(187), UIControlStateNormal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(9));
        button->addTarget(
            weakSelfAs<LoginViewController>(), &LoginViewController::jumpProgress, UIControlEventTouchUpInside);
        scrollView()->addSubview(button);
        auto box = registView();
        auto screenView = view();
        button->mas_makeConstraints([&](ConstraintMaker& make) {
            make.size().equalTo(CGSizeMake(110, 20));
            make.top().equalTo(box->mas_bottom()).offset(5);
            make.right().equalTo(screenView->mas_right()).offset(-44);
        });
        progressButton_ = button;
    }
    return progressButton_;
}

std::shared_ptr<UIView> LoginViewController::bottomView()
{
    if (!bottomView_) {
        const CGSize screen = screenSize();
        auto strip = UIView::create(CGRectMake(0, screen.height - 85 * sh(), screen.width, 85 * sh()));

        auto caption = UILabel::create();
        caption->setText("使用第三方账号登陆");
        caption->setTextColor(grey(142));
        caption->setFont(UIFont::systemFontOfSize(13));
        strip->addSubview(caption);
        caption->mas_makeConstraints([&](ConstraintMaker& make) {
            make.centerX().equalTo(strip);
            make.top().equalTo(strip->mas_top());
        });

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
        strip->addSubview(weibo);
        weibo->mas_makeConstraints([&](ConstraintMaker& make) {
            make.size().equalTo(CGSizeMake(45 * sw(), 45 * sw()));
            make.centerX().equalTo(strip);
            make.top().equalTo(strip->mas_top()).offset(23 * sh());
        });

        scrollView()->addSubview(strip);
        bottomView_ = strip;
    }
    return bottomView_;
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
    buttonType_ = sender ? sender->tag() : 0;
    const bool logIn = buttonType_ == 0;
    midView()->setImage(UIImage::imageNamed(logIn ? "loginImage" : "registImage"));
    const double shownForLogIn = logIn ? 1 : 0;
    const double shownForRegistration = logIn ? 0 : 1;
    loginView()->setAlpha(shownForLogIn);
    forgetPasswordButton()->setAlpha(shownForLogIn);
    loginButton()->setAlpha(shownForLogIn);
    registButton()->setAlpha(shownForRegistration);
    registView()->setAlpha(shownForRegistration);
    bottomView()->setHidden(!logIn);
    progressButton()->setAlpha(shownForRegistration);
    fitPanelToScreen();
}

// ---- Keyboard ----

void LoginViewController::hidekeyBoard()
{
    loginView()->endEditing(true);
    registView()->endEditing(true);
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
