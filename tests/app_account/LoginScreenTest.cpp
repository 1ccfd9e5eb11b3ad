// The log-in screen's look and manners: its parts on a 4.7-inch screen and on a compact
// one, the two tabs, the panel scrolled for the keyboard, and the screens it opens.
#include "src/account/ChangePasswordViewController.h"
#include "src/account/LoginViewController.h"
#include "src/account/UserAgreementViewController.h"
#include "src/ui/BackButton.h"
#include "src/ui/ForgetButton.h"
#include "src/ui/LoginTextField.h"
#include "src/ui/ProgressButton.h"
#include "tests/app_account/AccountScreenFixture.h"

#include "platform/graphics/UIImage.h"
#include "platform/host/Screenshot.h"
#include "platform/uikit/UILabel.h"
#include "tests/graphics/Pixels.h"

#include <cmath>

namespace {

// Helpers on top of the shared account fixture that find the log-in screen's parts, either by tag
// or by exact view type.
class LoginScreenTest : public AccountScreenFixture {
protected:
    // Searches the whole tree under box through viewWithTag, so a field nested inside a row is
    // found too; when nothing with that tag is a LoginTextField, the failed expectation prints the
    // tag.
    static LoginTextField& field(UIView& box, long tag)
    {
        auto* found = dynamic_cast<LoginTextField*>(box.viewWithTag(tag));
        EXPECT_NE(found, nullptr) << tag;
        return *found;
    }

    // A null image gives an empty name, so comparing it with an expected name fails the check
    // instead of dereferencing null.
    static std::string imageName(const std::shared_ptr<UIImage>& image) { return image ? image->name() : ""; }

    // A view of the title bar: the image view, the label or the plain view.
    template <class View>
    static View* titleBarPart(LoginViewController& screen, int skip = 0)
    {
        // dynamic_cast alone would also accept subclasses, such as a UIImageView when View is
        // UIView, so typeid keeps only views of exactly View. skip-- runs only for those exact
        // matches because of short-circuiting, so skip 1 returns the second exact match in subview
        // order.
        for (const auto& child : screen.topTitleView()->subviews())
            if (auto* part = dynamic_cast<View*>(child.get()); part && typeid(*part) == typeid(View) && skip-- == 0)
                return part;
        return nullptr;
    }

    // The strip itself carries tag 0 too: the buttons are its children.
    static UIButton* tabButton(LoginViewController& screen, long tag)
    {
        // Only the strip's direct children are searched, so the strip itself never matches tag 0;
        // a child with the tag that is no UIButton gives null.
        for (const auto& child : screen.midView()->subviews())
            if (child->tag() == tag)
                return dynamic_cast<UIButton*>(child.get());
        return nullptr;
    }
};

TEST_F(LoginScreenTest, LogInTabOnATallTitleBar)
{
    auto screen = open<LoginViewController>();
    // The screen opens on the log-in tab, whose tag is 0.
    EXPECT_EQ(screen->buttonType(), 0);

    // The title bar without its bottom line, and the panel that scrolls below it and its
    // white line; the panel's content keeps the screen's coordinates.
    auto bar = screen->topTitleView();
    // The bar is 250 tall and its white line takes 2 more points, which is why the panel starts at
    // 252; 252 + 415 = 667, the whole screen height.
    EXPECT_EQ(bar->frame(), CGRectMake(0, 0, 375, 250));
    EXPECT_EQ(bar->superview(), screen->view().get());
    EXPECT_EQ(screen->scrollView()->frame(), CGRectMake(0, 252, 375, 415));
    // The content is laid out in screen coordinates, so an offset of 252 cancels the panel's own
    // origin, and the strip at content y 252 lands at window y 252.
    EXPECT_EQ(screen->scrollView()->contentOffset(), CGPointMake(0, 252));
    EXPECT_EQ(screen->scrollView()->convertRectToView(screen->midView()->frame(), nullptr).origin.y, 252);
    // The bar's child tagged -1 is its own bottom line, which this screen hides.
    EXPECT_TRUE(bar->viewWithTag(-1)->isHidden());
    EXPECT_EQ(screen->topTitleLabel()->text(), "");
    EXPECT_EQ(screen->backBtn()->superview(), bar.get());

    auto* icon = titleBarPart<UIImageView>(*screen);
    ASSERT_NE(icon, nullptr);
    // 143 + 89 / 2 = 187.5, so the icon is centred on the 375-point width.
    EXPECT_EQ(icon->frame(), CGRectMake(143, 82, 89, 89));
    EXPECT_EQ(imageName(icon->image()), "appIcon");
    EXPECT_EQ(icon->layer().borderWidth, 5);
    EXPECT_EQ(icon->layer().borderColor, UIColor::whiteColor());
    EXPECT_EQ(icon->layer().cornerRadius, 6);
    EXPECT_TRUE(icon->clipsToBounds());
    auto* name = titleBarPart<UILabel>(*screen, 1);  // the first label is the title
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Moravi");
    EXPECT_EQ(name->font().pointSize, 32.5);
    EXPECT_EQ(name->textColor(), UIColor::whiteColor());
    // The name's bottom sits 32 points above the bar's bottom, at 218.
    EXPECT_EQ(name->frame().origin.y + name->frame().size.height, 250 - 32);
    EXPECT_NEAR(name->center().x, 187.5, 0.5);
    auto* line = titleBarPart<UIView>(*screen, 1);  // after the hidden bottom line
    ASSERT_NE(line, nullptr);
    // The line lies at y 250, just outside the bar's 250-point frame, and fills the 2 points
    // before the panel starts at 252.
    EXPECT_EQ(line->frame(), CGRectMake(0, 250, 375, 2));
    EXPECT_EQ(line->backgroundColor(), UIColor::whiteColor());

    // The tab strip and its two buttons.
    auto strip = screen->midView();
    // The strip's frame starts at 252, the same y as the panel's top.
    EXPECT_EQ(strip->frame(), CGRectMake(0, 252, 375, 44));
    EXPECT_EQ(imageName(strip->image()), "loginImage");
    EXPECT_TRUE(strip->isUserInteractionEnabled());
    for (long tag : {0L, 1L}) {
        UIButton* tab = tabButton(*screen, tag);
        ASSERT_NE(tab, nullptr);
        // Each tab takes half of the 375 points: tag 0 spans 0 to 187.5 and tag 1 spans 187.5 to
        // 375.
        EXPECT_EQ(tab->frame(), CGRectMake(tag * 187.5, 0, 187.5, 44));
        EXPECT_EQ(tab->currentTitle(), tag == 0 ? "登录" : "注册");
        EXPECT_EQ(tab->currentTitleColor(), UIColor::whiteColor());
    }

    // The log-in box, its two fields, its button and "忘记密码？".
    auto box = screen->loginView();
    // (375 − 272) / 2 = 51.5 centres the box, and its 92 points hold two 46-point fields.
    EXPECT_EQ(box->frame(), CGRectMake(51.5, 340, 272, 92));
    EXPECT_EQ(imageName(box->image()), "loginBgView");
    struct FieldCase {
        long tag;
        const char* placeholder;
        const char* icon;
        bool secure;
    };
    const FieldCase fields[] = {
        {10, "请输入用户名", "loginTextfield_0", false}, {11, "请输入密码", "loginTextfield_1", true}};
    for (const FieldCase& c : fields) {
        LoginTextField& f = field(*box, c.tag);
        // The fields stack in tag order: tag 10 at y 0, tag 11 at y 46.
        EXPECT_EQ(f.frame(), CGRectMake(0, (c.tag - 10) * 46, 272, 46)) << c.tag;
        EXPECT_EQ(f.placeholder(), c.placeholder);
        EXPECT_EQ(f.isSecureTextEntry(), c.secure);
        EXPECT_EQ(f.font().pointSize, 10);
        EXPECT_EQ(f.leftViewMode(), UITextFieldViewMode::Always);
        EXPECT_EQ(f.leftView()->displayedImageName(), c.icon);
    }
    auto login = screen->loginButton();
    // The box ends at 340 + 92 = 432, and the button starts 32 points below that, at 464; the
    // compact test reuses the same +32.
    EXPECT_EQ(login->frame(), CGRectMake(98, 464, 179, 87));
    EXPECT_EQ(imageName(login->backgroundImageForState(UIControlStateNormal)), "loginButton");
    EXPECT_EQ(imageName(login->backgroundImageForState(UIControlStateHighlighted)), "loginButtonSelected");
    auto forget = screen->forgetPasswordButton();
    // 437 is 5 points below the box's bottom at 432; the compact test keeps the same +5 offset.
    EXPECT_EQ(forget->frame(), CGRectMake(249, 437, 82, 20));
    EXPECT_EQ(imageName(forget->imageForState(UIControlStateNormal)), "forgetPsssword");
    const auto title = forget->attributedTitleForState(UIControlStateNormal);
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(title->string(), "忘记密码？");
    ASSERT_EQ(title->runs().size(), 1u);  // one look over all five characters
    EXPECT_EQ(title->runs()[0].attributes.underlineStyle, NSUnderlineStyleSingle);
    EXPECT_EQ(title->runs()[0].attributes.foregroundColor, UIColor::white(187.0 / 255));
    EXPECT_EQ(title->runs()[0].attributes.font->pointSize, 12);

    // The social strip: caption, two rules, the Weibo button.
    auto social = screen->bottomView();
    // 582 + 85 = 667, so on this screen the strip sits flush with the bottom edge.
    EXPECT_EQ(social->frame(), CGRectMake(0, 582, 375, 85));
    EXPECT_FALSE(social->isHidden());
    ASSERT_EQ(social->subviews().size(), 4u);
    auto* caption = dynamic_cast<UILabel*>(social->subviews()[0].get());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "使用第三方账号登陆");
    EXPECT_EQ(caption->textColor(), UIColor::white(142.0 / 255));
    EXPECT_EQ(caption->frame().origin.y, 0);
    EXPECT_NEAR(caption->center().x, 187.5, 0.5);
    // The two rules run from 20 to 99 and from 275 to 354, one on each side of the caption.
    EXPECT_EQ(social->subviews()[1]->frame(), CGRectMake(20, 7, 79, 1));
    EXPECT_EQ(social->subviews()[2]->frame(), CGRectMake(275, 7, 79, 1));
    EXPECT_EQ(social->subviews()[2]->backgroundColor(), UIColor::white(234.0 / 255));
    auto* weibo = dynamic_cast<UIButton*>(social->viewWithTag(LoginViewController::kWeiboTag));
    ASSERT_NE(weibo, nullptr);
    // 165 + 45 / 2 = 187.5, so the button is centred.
    EXPECT_EQ(weibo->frame(), CGRectMake(165, 23, 45, 45));
    EXPECT_EQ(imageName(weibo->backgroundImageForState(UIControlStateNormal)), "shareButton_2");

    // The registration tab's parts wait unseen, whichever of them is looked at first.
    EXPECT_EQ(screen->registButton()->alpha(), 0);
    EXPECT_EQ(screen->progressButton()->alpha(), 0);
    EXPECT_EQ(screen->registView()->alpha(), 0);
}

TEST_F(LoginScreenTest, CompactScreensTakeFixedSizesAndShortOnesCountAsTaller)
{
    // The device has to be set before the window and the screen are made, because both take their
    // sizes from it.
    DeviceProfile::setCurrent(DeviceProfile::iphone4s());  // 320 x 480 points, 640 x 960 pixels
    window = UIWindow::create(CGRectMake(0, 0, 320, 480));
    auto screen = open<LoginViewController>();
    // sw is the compact width over the 4.7-inch width of 375; sh is the height factor that the
    // scaled parts use.
    const double sh = 568.0 / 667, sw = 320.0 / 375;

    // The title bar takes a fixed 180 points instead of a scaled 250, and the strip follows it
    // plus the 2-point line, at 182.
    EXPECT_EQ(screen->topTitleView()->frame(), CGRectMake(0, 0, 320, 180));
    const CGRect strip = screen->midView()->frame();
    // The strip's height is 44 × sh, about 37.47, so stripBottom is about 219.47.
    EXPECT_EQ(strip, CGRectMake(0, 182, 320, 44 * sh));
    const double stripBottom = strip.origin.y + strip.size.height;
    // The box keeps its 272-point width, centred at (320 − 272) / 2 = 24, but shrinks to 79 points
    // tall, starting 18 points below the strip.
    EXPECT_EQ(screen->loginView()->frame(), CGRectMake(24, stripBottom + 18, 272, 79));
    // Each field takes half of 79, so the second field starts at 39.5.
    EXPECT_EQ(field(*screen->loginView(), 11).frame(), CGRectMake(0, 39.5, 272, 39.5));
    EXPECT_EQ(field(*screen->loginView(), 11).font().pointSize, 10 * sh);
    const double boxBottom = stripBottom + 18 + 79;
    // (320 − 179) / 2 = 70.5; boxBottom is about 219.47 + 97 = 316.47, so the button starts near
    // 348.47.
    EXPECT_EQ(screen->loginButton()->frame(), CGRectMake(70.5, boxBottom + 32, 179, 87));
    EXPECT_EQ(screen->forgetPasswordButton()->frame(), CGRectMake(194, boxBottom + 5, 82, 20));
    auto* icon = titleBarPart<UIImageView>(*screen);
    ASSERT_NE(icon, nullptr);
    // The icon shrinks to 74 points, centred at (320 − 74) / 2 = 123, with its top at 180 − 64 −
    // 74 = 42.
    EXPECT_EQ(icon->frame(), CGRectMake(123, 180 - 64 - 74, 74, 74));
    auto social = screen->bottomView();
    // Its place at the screen's bottom would lie under the log-in button: it goes below the
    // button, and the panel scrolls down to it.
    EXPECT_EQ(social->frame(), CGRectMake(0, boxBottom + 32 + 87, 320, 85 * sh));
    // In numbers: the strip starts near 316.47 + 119 = 435.47 and is 85 × sh ≈ 72.38 tall, so the
    // content reaches about 507.85, beyond the 480-point screen; at the bottom edge the strip
    // would have started near 407.6, inside the button.
    EXPECT_EQ(screen->scrollView()->contentSize().height, boxBottom + 32 + 87 + 85 * sh);
    ASSERT_EQ(social->subviews().size(), 4u);
    EXPECT_EQ(social->subviews()[1]->frame(), CGRectMake(20, 7, 79, 1));
    // The right rule moves with the width, starting at 222 instead of 275.
    EXPECT_EQ(social->subviews()[2]->frame(), CGRectMake(222, 7, 79, 1));

    // The registration box stays scaled; its three rows share it.
    EXPECT_EQ(
        screen->registView()->frame(), CGRectMake((320 - 272 * sw) / 2, stripBottom + 44 * sh, 272 * sw, 138 * sh));
    const double row = 138 * sh / 3;
    // Field 12 is the third row, at twice the row height (≈ 39.17 each).
    EXPECT_EQ(field(*screen->registView(), 12).frame(), CGRectMake(0, 2 * row, 272 * sw, row));
}

TEST_F(LoginScreenTest, TabsSwitchWhatShowsAndKeepTheTypedTexts)
{
    auto screen = open<LoginViewController>();
    // Text is typed before any switch, so every pass of the loop can check that switching keeps
    // it.
    type(field(*screen->loginView(), 10), "demo");

    struct Look {
        long tab;
        const char* strip;
        double logIn;         // alpha of the log-in box, its button and "忘记密码？"
        double registration;  // alpha of the registration box, its button and the agreement
    };
    const Look looks[] = {
        {1, "registImage", 0, 1},
        {1, "registImage", 0, 1},  // the active tab again
        {0, "loginImage", 1, 0},
        {7, "registImage", 0, 1},  // any tag but 0 is the registration
        {0, "loginImage", 1, 0},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.tab);
        // Only tags 0 and 1 exist as buttons in the strip; for any other tag, a fresh button
        // carrying it is handed straight to changeType.
        if (look.tab <= 1) {
            tap(*tabButton(*screen, look.tab));
        } else {
            auto other = UIButton::buttonWithType(UIButtonType::Custom);
            other->setTag(look.tab);
            screen->changeType(other.get());
        }
        // buttonType reads back the tag of the button that was handed in, so 7 stays 7 instead of
        // turning into 1.
        EXPECT_EQ(screen->buttonType(), look.tab);
        EXPECT_EQ(imageName(screen->midView()->image()), look.strip);
        EXPECT_EQ(screen->loginView()->alpha(), look.logIn);
        EXPECT_EQ(screen->loginButton()->alpha(), look.logIn);
        EXPECT_EQ(screen->forgetPasswordButton()->alpha(), look.logIn);
        // The social strip is hidden exactly while the log-in parts are transparent.
        EXPECT_EQ(screen->bottomView()->isHidden(), look.logIn == 0);
        EXPECT_EQ(screen->registView()->alpha(), look.registration);
        EXPECT_EQ(screen->registButton()->alpha(), look.registration);
        EXPECT_EQ(screen->progressButton()->alpha(), look.registration);
        EXPECT_EQ(field(*screen->loginView(), 10).text(), "demo");
    }

    // The registration tab's own parts.
    window->layoutIfNeeded();
    // The box takes the log-in box's origin, and 138 = three 46-point rows.
    EXPECT_EQ(screen->registView()->frame(), CGRectMake(51.5, 340, 272, 138));
    EXPECT_EQ(imageName(screen->registView()->image()), "registBgView");
    LoginTextField& phone = field(*screen->registView(), 12);
    EXPECT_EQ(phone.frame(), CGRectMake(0, 92, 272, 46));
    EXPECT_EQ(phone.placeholder(), "请输入手机号");
    EXPECT_FALSE(phone.isSecureTextEntry());
    EXPECT_EQ(phone.leftView()->displayedImageName(), "loginTextfield_2");
    EXPECT_EQ(screen->registButton()->frame(), CGRectMake(98, 523, 179, 87));
    EXPECT_EQ(imageName(screen->registButton()->backgroundImageForState(UIControlStateNormal)), "registButton");
    EXPECT_EQ(
        imageName(screen->registButton()->backgroundImageForState(UIControlStateHighlighted)), "registButtonSelected");
    auto agreement = screen->progressButton();
    // y 483 is 5 points below the registration box's bottom at 340 + 138 = 478, the same offset
    // "忘记密码？" keeps below the log-in box.
    EXPECT_EQ(agreement->frame(), CGRectMake(221, 483, 110, 20));
    EXPECT_EQ(agreement->currentTitle(), "是否同意《用户协议》");
    EXPECT_EQ(agreement->currentTitleColor(), UIColor::white(187.0 / 255));
    EXPECT_EQ(agreement->titleLabel()->font().pointSize, 9);
    // The same image for all three states means that selecting the agreement never changes its
    // icon.
    for (UIControlState state : {UIControlStateNormal, UIControlStateHighlighted, UIControlStateSelected})
        EXPECT_EQ(imageName(agreement->imageForState(state)), "progerssButton");
}

TEST_F(LoginScreenTest, TypingScrollsThePanelAloneAndHidingTheKeyboardBringsItBack)
{
    struct Case {
        const char* device;
        long tab;
    };
    // The registration tab has three fields, and the larger screen is tried only on that tab.
    const Case cases[] = {{"iphone6", 0}, {"iphone6", 1}, {"iphone4s", 0}, {"iphone4s", 1}, {"iphone6plus", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " tab " + std::to_string(c.tab));
        const DeviceProfile& device = *DeviceProfile::named(c.device);
        DeviceProfile::setCurrent(device);
        // Each case gets a window of its device's point size, so the frames and the keyboard's top
        // follow that device.
        window = UIWindow::create(CGRectMake(0, 0, device.widthPoints, device.heightPoints));
        auto screen = open<LoginViewController>();
        if (c.tab != 0)
            tap(*tabButton(*screen, c.tab));
        auto box = c.tab != 0 ? screen->registView() : screen->loginView();
        auto panel = screen->scrollView();
        const CGRect panelFrame = panel->frame();
        // The resting offset is taken before any typing and compared after the keyboard goes away.
        const CGPoint resting = panel->contentOffset();
        const CGFloat keyboardHeight = device.keyboardHeight;
        const CGFloat keyboardTop = device.heightPoints - keyboardHeight;

        // Each field in turn (the keyboard shows again for each): the panel's content moves
        // the least that brings the field above the keyboard; the panel itself stays.
        for (long tag : {10L, 11L, c.tab != 0 ? 12L : 10L}) {
            SCOPED_TRACE(tag);
            LoginTextField& typed = field(*box, tag);
            // Measured in window coordinates before the tap, for comparison with the position
            // after the keyboard shows.
            const CGFloat bottomBefore = typed.convertRectToView(typed.bounds(), nullptr).maxY();
            tap(typed);
            ASSERT_TRUE(platform::Keyboard::shared().isShown());
            EXPECT_EQ(panel->frame(), panelFrame);
            EXPECT_EQ(panel->contentInset().bottom, keyboardHeight) << "all of the panel scrolls above the keyboard";
            const CGFloat bottom = typed.convertRectToView(typed.bounds(), nullptr).maxY();
            // Which branch runs depends on where the field rests on that device; a field that
            // already ends above the keyboard must not move at all.
            if (bottomBefore <= keyboardTop)
                EXPECT_EQ(bottom, bottomBefore) << "already above the keyboard: nothing moves";
            else
                EXPECT_NEAR(bottom, keyboardTop, 1e-9) << "the field's bottom meets the keyboard's top";
        }

        // A tap beside the boxes puts the keyboard away and the panel back where it was.
        const CGRect boxShown = box->convertRectToView(box->bounds(), nullptr);
        // x 5 lies left of both boxes on every device tried, and the box's mid height keeps the
        // tap level with it.
        platform::tapAt(*window, CGPointMake(5, boxShown.midY()));
        // Queued work runs here, so the keyboard's hiding is handled before the checks.
        runUntilIdle();
        EXPECT_FALSE(platform::Keyboard::shared().isShown());
        EXPECT_EQ(panel->contentOffset(), resting);
        EXPECT_EQ(panel->contentInset().bottom, 0);
        // Both are dropped at the end of each pass, so the next case builds its own stack and
        // window for its device.
        navigation.reset();
        window.reset();
    }
}

TEST_F(LoginScreenTest, ALongUserNameStaysInItsFieldWithItsEndAndTheCaretInView)
{
    using graphics_test::Box;
    using graphics_test::Pixel;
    auto screen = open<LoginViewController>();
    LoginTextField& name = field(*screen->loginView(), LoginViewController::kUserNameTag);
    tap(name);
    ASSERT_TRUE(name.isEditing());
    // A capture taken after focusing but before typing, so the only difference afterwards is the
    // typed text.
    const auto empty = platform::captureScreen();
    // 62 characters, far wider than the field's text area.
    type(name, "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const auto typed = platform::captureScreen();
    ASSERT_TRUE(empty && typed);

    // In the screen's pixels: the field's row, and where its text may go.
    const double scale = DeviceProfile::current().scale;
    const CGRect row = name.convertRectToView(name.bounds(), nullptr);
    const CGRect area = name.convertRectToView(name.editingRectForBounds(name.bounds()), nullptr);
    const int top = int(row.minY() * scale), bottom = int(row.maxY() * scale);
    // The left edge truncates and the right edge rounds up, so a pixel column the text area only
    // partly covers counts as inside it.
    const int areaLeft = int(area.minX() * scale), areaRight = int(std::ceil(area.maxX() * scale));
    // Every pixel right of the text area, across the field's full height, must match the capture
    // taken before typing; the first mismatch stops the test and gives its coordinates.
    for (int y = top; y < bottom; ++y)
        for (int x = areaRight; x < typed->pixelWidth(); ++x)
            ASSERT_EQ(graphics_test::pixelAt(*typed, x, y), graphics_test::pixelAt(*empty, x, y))
                << "past the text's place at (" << x << ", " << y << ")";

    // Caret pixels are strongly blue with little red, while text pixels are low in both red and
    // blue.
    const auto caretInk = [](const Pixel& p) { return p.b > 200 && p.r < 100; };
    const auto textInk = [](const Pixel& p) { return p.r < 100 && p.b < 100; };
    const auto caret = graphics_test::inkBoxWithin(*typed, {areaLeft, top, areaRight, bottom}, caretInk);
    ASSERT_TRUE(caret) << "the focused field shows its caret";
    // The tolerance is one point, expressed in pixels.
    EXPECT_NEAR(caret->x1, area.maxX() * scale, scale) << "at the text's place's right edge";
    const auto text = graphics_test::inkBoxWithin(*typed, {areaLeft, top, areaRight, bottom}, textInk);
    ASSERT_TRUE(text);
    // The text's right end comes within 3 points of the caret's left side, so the end of the text
    // is what shows.
    EXPECT_NEAR(text->x1, caret->x0, 3 * scale) << "the text's end runs up to the caret";
    // The text starts within 2 points of the area's left edge: the long text fills the area and
    // its beginning is cut off.
    EXPECT_NEAR(text->x0, areaLeft, 2 * scale) << "the text fills its place, its start cut";
}

TEST_F(LoginScreenTest, ForgottenPasswordAndAgreementOpenTheirScreens)
{
    auto screen = open<LoginViewController>();
    tap(*screen->forgetPasswordButton());
    // The pushed screen makes three on the stack, over the two that open() leaves.
    ASSERT_EQ(navigation->viewControllers().size(), 3u);
    EXPECT_NE(dynamic_cast<ChangePasswordViewController*>(top()), nullptr);
    EXPECT_TRUE(top()->hidesBottomBarWhenPushed());
    // Popping without animation returns the stack to two at once, before the next push.
    navigation->popViewControllerAnimated(false);

    // Switching to the registration tab first shows the agreement button, which stays transparent
    // on the log-in tab.
    screen->changeType(tabButton(*screen, 1));
    tap(*screen->progressButton());
    ASSERT_EQ(navigation->viewControllers().size(), 3u);
    EXPECT_NE(dynamic_cast<UserAgreementViewController*>(top()), nullptr);
    EXPECT_TRUE(top()->hidesBottomBarWhenPushed());
}

}  // namespace
