// Customer service ("联系客服"): the three contacts laid out for the screen's size, their
// two-line captions, the hairlines between them, the exclusive selection and the call
// that only the telephone icon starts; and the contact settings read from the bundle.
#include "src/account/ContactCustomerViewController.h"
#include "src/account/CustomerServiceContacts.h"

#include "platform/foundation/NSBundle.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/TouchDispatch.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/PlatformTest.h"

#include <fstream>

namespace {

constexpr const char* kTelephone = "13904717000";  // the bundle's setting

// Each test builds a fresh window sized to the current screen; SetUp and TearDown both reset the
// bundle path, the named-image cache and the shared application, so a bundle swapped or a URL
// opened in one test cannot reach the next.
class ContactCustomerViewControllerTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        NSBundle::setMainBundlePath({});  // the application's own resources
        // Cleared so named images are looked up again for the current device profile and bundle
        // rather than served from an earlier test.
        UIImage::clearNamedCache();
        // Empties the application's record of opened URLs; the dial tests count them.
        UIApplication::sharedApplication()->reset();
    }
    void TearDown() override
    {
        // Dropping the navigation controller and the window releases this test's page before the
        // shared state is reset.
        navigation.reset();
        window.reset();
        UIApplication::sharedApplication()->reset();
        NSBundle::setMainBundlePath({});
        UIImage::clearNamedCache();
        PlatformTest::TearDown();
    }

    // Precondition: DeviceProfile::setCurrent must run first, because the window takes the main
    // screen's bounds at this point. Layout and runUntilIdle let frames and deferred work settle
    // before any frame is read.
    std::shared_ptr<ContactCustomerViewController> show()
    {
        const CGSize screen = UIScreen::mainScreen().bounds().size;
        window = UIWindow::create(CGRectMake(0, 0, screen.width, screen.height));
        auto page = ContactCustomerViewController::create();
        navigation = UINavigationController::create(page);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        runUntilIdle();
        return page;
    }

    void tap(UIView& view)
    {
        // The view's bounds are converted into window coordinates so the tap lands at its centre
        // and goes through real hit testing rather than calling the action directly.
        const CGRect frame = window->convertRectFromView(view.bounds(), &view);
        platform::tapAt(*window, CGPointMake(frame.midX(), frame.midY()));
        // Runs until idle so the button's action, including any openURL, has finished before the
        // test looks.
        runUntilIdle();
    }

    // Only direct subviews of the page's view are searched, in their subview order; anything
    // nested inside another view is not found.
    template <class View>
    static std::vector<View*> subviewsOf(UIViewController& page)
    {
        std::vector<View*> found;
        for (const auto& view : page.view()->subviews())
            if (auto* typed = dynamic_cast<View*>(view.get()))
                found.push_back(typed);
        return found;
    }
    // The captions, in order (the title bar's label is inside the title bar).
    static std::vector<UILabel*> captions(UIViewController& page) { return subviewsOf<UILabel>(page); }
    // The hairlines: the image views straight in the page's view but the title bar.
    static std::vector<UIImageView*> lines(BaseViewController& page)
    {
        std::vector<UIImageView*> found;
        // The title bar is itself an image view placed straight in the page's view, so it has to
        // be left out here.
        for (auto* view : subviewsOf<UIImageView>(page))
            if (view != page.topTitleView().get())
                found.push_back(view);
        return found;
    }

    // Tags of the selected buttons in buttonArray order; with exclusive selection this holds
    // exactly one tag.
    static std::vector<long> selectedTags(ContactCustomerViewController& page)
    {
        std::vector<long> tags;
        for (const auto& button : page.buttonArray())
            if (button->isSelected())
                tags.push_back(button->tag());
        return tags;
    }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> navigation;
};

// Expected frames come from a 375 x 667 layout: x centres the icon, so (375 - 20) / 2 = 177.5, and
// y is 64 plus an offset scaled by screen height / 667, e.g. 64 + 28 = 92 on this screen. The icon
// widths change per screen (20, 22, 17) while the height is 37 scaled.
TEST_F(ContactCustomerViewControllerTest, IconsAreCentredAndScaledForEachScreen)
{
    struct Case {
        const char* device;
        DeviceProfile profile;
        CGRect buttons[3];
    };
    const CGFloat sh5 = 568.0 / 667;  // a 480-point screen counts as 568 points high
    const CGFloat sh6p = 736.0 / 667;
    const Case cases[] = {
        {"375 x 667", DeviceProfile::iphone6(),
            {CGRectMake(177.5, 92, 20, 37), CGRectMake(172.5, 233, 30, 37), CGRectMake(165, 374, 45, 37)}},
        {"414 x 736", DeviceProfile::iphone6plus(),
            {CGRectMake(196, 64 + 28 * sh6p, 22, 37 * sh6p), CGRectMake(190.5, 64 + 169 * sh6p, 33, 37 * sh6p),
                CGRectMake(182.5, 64 + 310 * sh6p, 49, 37 * sh6p)}},
        {"320 x 480", DeviceProfile::iphone4s(),
            {CGRectMake(151.5, 64 + 28 * sh5, 17, 37 * sh5), CGRectMake(147.5, 64 + 169 * sh5, 25, 37 * sh5),
                CGRectMake(141, 64 + 310 * sh5, 38, 37 * sh5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // Set before show(), which reads the screen size from this profile.
        DeviceProfile::setCurrent(c.profile);
        auto page = show();
        EXPECT_EQ(page->topTitleLabel()->text(), "联系客服");
        ASSERT_EQ(page->buttonArray().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& button = page->buttonArray()[i];
            // The buttons sit directly in the page's view, not in a container, so their frames are
            // in page coordinates.
            EXPECT_EQ(button->superview(), page->view().get());
            EXPECT_EQ(button->tag(), long(i));
            // Origins and heights are compared within a tolerance because they are scaled by
            // fractions such as 736 / 667; widths are compared exactly.
            EXPECT_NEAR(button->frame().origin.x, c.buttons[i].origin.x, 1e-9) << i;
            EXPECT_NEAR(button->frame().origin.y, c.buttons[i].origin.y, 1e-9) << i;
            EXPECT_EQ(button->frame().size.width, c.buttons[i].size.width) << i;
            EXPECT_NEAR(button->frame().size.height, c.buttons[i].size.height, 1e-9) << i;
            EXPECT_EQ(button->displayedImageName(), "ContactCustomer-" + std::to_string(i));
        }
    }
}

TEST_F(ContactCustomerViewControllerTest, TheIconsAreDrawnForTheirButtons)
{
    auto page = show();
    for (const auto& button : page->buttonArray()) {
        auto image = button->imageForState(UIControlStateNormal);
        ASSERT_NE(image, nullptr) << button->tag();
        // Each icon is drawn at exactly its button's frame size, so it is not stretched.
        EXPECT_EQ(image->size(), button->frame().size) << button->tag();
    }
    auto line = UIImage::imageNamed("lineImage");
    ASSERT_NE(line, nullptr);
}

TEST_F(ContactCustomerViewControllerTest, CaptionsNameTheContactOverItsNumberOrAccount)
{
    auto page = show();
    const auto labels = captions(*page);
    ASSERT_EQ(labels.size(), 3u);
    // The name, a line break, then the value; only the telephone is shown in groups.
    const char* expected[] = {"客服电话\n139 - 0471 - 7000", "客服QQ\n800067000", "客服微信\nOstrelService"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        UILabel& label = *labels[i];
        const CGRect button = page->buttonArray()[i]->frame();
        ASSERT_TRUE(label.attributedText().has_value());
        EXPECT_EQ(label.attributedText()->string(), expected[i]);
        EXPECT_EQ(label.numberOfLines(), 0);
        EXPECT_EQ(label.textAlignment(), NSTextAlignment::Center);
        // The caption starts 11 points below its icon and is centred under it.
        EXPECT_EQ(label.frame().origin.y, button.maxY() + 11);
        EXPECT_DOUBLE_EQ(label.frame().midX(), button.midX());
        EXPECT_GT(label.frame().size.height, 30);  // two lines

        const NSTextAttributes name = label.attributedText()->attributesAtIndex(0);
        EXPECT_EQ(name.font, UIFont::systemFontOfSize(15));
        EXPECT_EQ(name.foregroundColor, UIColor::blackColor());
        // attributesAtIndex counts UTF-16 units, so the byte length of the UTF-8 text would not
        // work with the Chinese names; the index of the last three units always lands inside the
        // value line.
        const std::size_t valueStart = platform::utf16Length(expected[i]) - 3;
        const NSTextAttributes value = label.attributedText()->attributesAtIndex(valueStart);
        EXPECT_EQ(value.font, UIFont::systemFontOfSize(11));
        EXPECT_EQ(value.foregroundColor, UIColor::white(147.0 / 255));
        // Every run, including the line break, carries a line spacing of 4.
        for (const auto& run : label.attributedText()->runs()) {
            ASSERT_TRUE(run.attributes.paragraphStyle.has_value());
            EXPECT_EQ(run.attributes.paragraphStyle->lineSpacing, 4);
        }
    }
}

TEST_F(ContactCustomerViewControllerTest, AHairlineSeparatesConsecutiveContactsOnly)
{
    auto page = show();
    const auto labels = captions(*page);
    const auto separators = lines(*page);
    // Three contacts give two separators: there is none after the last contact.
    ASSERT_EQ(separators.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(separators[i]->displayedImageName(), "lineImage");
        // The separator's bottom edge lies 25 points below the caption, and the line spans 375
        // points.
        EXPECT_EQ(separators[i]->frame(), CGRectMake(0, labels[i]->frame().maxY() + 25 - 0.5, 375, 0.5));
        // Between this contact's caption and the next icon.
        EXPECT_LT(separators[i]->frame().maxY(), page->buttonArray()[i + 1]->frame().origin.y);
    }
}

TEST_F(ContactCustomerViewControllerTest, OnlyTheTelephoneIconDialsAndOneIconStaysChosen)
{
    auto page = show();
    auto& buttons = page->buttonArray();
    UIApplication* application = UIApplication::sharedApplication();

    // Tapping the QQ and WeChat icons moves the selection but opens no URL.
    tap(*buttons[1]);
    EXPECT_EQ(selectedTags(*page), std::vector<long>{1});
    tap(*buttons[2]);
    EXPECT_EQ(selectedTags(*page), std::vector<long>{2});
    EXPECT_TRUE(application->openedURLs().empty());

    tap(*buttons[0]);
    EXPECT_EQ(selectedTags(*page), std::vector<long>{0});
    EXPECT_EQ(application->openedURLs(), std::vector<std::string>{std::string("tel://") + kTelephone});
    // A second tap neither clears the selection nor stops the call: it dials again, so there are
    // two opened URLs.
    tap(*buttons[0]);
    EXPECT_EQ(selectedTags(*page), std::vector<long>{0});
    EXPECT_EQ(application->openedURLs().size(), 2u);
}

TEST_F(ContactCustomerViewControllerTest, WithoutATelephoneSettingTheIconDialsNothing)
{
    // A bundle whose Info.plist has no telephone key.
    TempDir bundle;
    std::ofstream(bundle.path() + "/Info.plist") << "<plist><dict><key>CFBundleVersion</key><string>1</string>"
                                                    "</dict></plist>";
    NSBundle::setMainBundlePath(bundle.path());
    auto page = show();
    // The caption keeps the name and the line break even with an empty value.
    EXPECT_EQ(captions(*page)[0]->attributedText()->string(), "客服电话\n");
    tap(*page->buttonArray()[0]);
    EXPECT_EQ(selectedTags(*page), std::vector<long>{0});
    EXPECT_TRUE(UIApplication::sharedApplication()->openedURLs().empty());
}

TEST(CustomerServiceContactsTest, TheTelephoneIsShownInGroupsAndDialledAsDigits)
{
    struct Case {
        std::string telephone, shown, url;
    };
    const Case cases[] = {
        {"13904717000", "139 - 0471 - 7000", "tel://13904717000"},
        {"4006007000", "4006007000", "tel://4006007000"},  // not eleven digits: as it is
        {"139-0471-7000", "139-0471-7000", "tel://13904717000"},
        {"1390471700a", "1390471700a", "tel://1390471700"},
        {"", "", ""},
        {"客服", "客服", ""},
    };
    for (const Case& c : cases) {
        const CustomerServiceContacts contacts{c.telephone, "", ""};
        EXPECT_EQ(contacts.displayedTelephone(), c.shown) << c.telephone;
        EXPECT_EQ(contacts.telephoneURL(), c.url) << c.telephone;
    }
}

TEST(CustomerServiceContactsTest, SettingsComeFromTheBundleAndAMalformedOneIsEmpty)
{
    NSBundle::setMainBundlePath({});
    const auto shipped = CustomerServiceContacts::fromBundle();
    EXPECT_EQ(shipped.telephone, kTelephone);
    EXPECT_EQ(shipped.qq, "800067000");
    EXPECT_EQ(shipped.weChat, "OstrelService");

    TempDir bundle;
    // Only string values are accepted: an integer telephone and an array for QQ both read as
    // empty, and the absent WeChat key does too.
    std::ofstream(bundle.path() + "/Info.plist")
        << "<plist><dict><key>CustomerServiceTelephone</key><integer>13904717000</integer>"
           "<key>CustomerServiceQQ</key><array/></dict></plist>";
    NSBundle::setMainBundlePath(bundle.path());
    const auto malformed = CustomerServiceContacts::fromBundle();
    EXPECT_EQ(malformed.telephone, "");
    EXPECT_EQ(malformed.qq, "");
    EXPECT_EQ(malformed.weChat, "");
    // This test has no fixture TearDown, so it restores the bundle path itself.
    NSBundle::setMainBundlePath({});
}

}  // namespace
