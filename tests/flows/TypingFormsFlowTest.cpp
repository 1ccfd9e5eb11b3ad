// The two forms a person fills in over a screen, on every device profile, with the keyboard
// up: the vendor's password in the collect alert of a usable ticket, and the mobile number
// of a phone-credit gift. Each keeps its field and its confirming button above the keyboard
// while it shows (a finger reaches them, the layout check finds nothing wrong with them),
// takes the keyboard's return key, and comes back down when the keyboard hides.
#include "platform/host/LayoutCheck.h"
#include "platform/host/ScriptRunner.h"
#include "platform/host/TouchReach.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITextField.h"
#include "src/catalogue/product/ProductInfoViewController.h"
#include "tests/flows/StartupFixture.h"

#include <sstream>

namespace {

const std::pair<const char*, DeviceProfile> kTypingProfiles[] = {
    {"iphone6", DeviceProfile::iphone6()},
    {"iphone4s", DeviceProfile::iphone4s()},
    {"iphone6plus", DeviceProfile::iphone6plus()},
};

class TypingFormsFlowTest : public StartupFixture {
protected:
    // The second launch of the sample device (it holds a usable ticket and has answered
    // the survey) on `profile`, its promotion gone.
    void launchSampleDevice(const DeviceProfile& profile)
    {
        ASSERT_TRUE(launch(profile));
        NSUserDefaults::standardUserDefaults().setObject("demo-imei-0001", DefaultsKey::uduuid);
        NSUserDefaults::standardUserDefaults().synchronize();
        ASSERT_TRUE(launch(profile));
        perform("wait 7\n");
    }

    // The host's script commands, as a person does them; each must go through.
    void perform(const std::string& script)
    {
        std::istringstream in(script);
        std::ostringstream out;
        platform::ScriptRunner runner(out, home.path());
        for (const auto& command : platform::parseHostScript(in))
            if (auto error = runner.run(command))
                ADD_FAILURE() << command.name << " " << command.argument << ": " << *error;
        loop().runUntilIdle();
    }

    // What keeps a finger from the middle of `view`, none when it reaches it.
    static std::optional<std::string> outOfReach(UIView& view)
    {
        const CGRect frame = view.convertRect(view.bounds(), nullptr);
        return platform::touchCover(frame, &view);
    }

    // The layout check's faults about `form` or what it holds.
    static std::string faultsOf(const UIView& form)
    {
        std::string lines;
        for (const auto& fault : platform::checkLayout())
            if (fault.view && (fault.view == &form || fault.view->isDescendantOfView(&form)))
                lines += fault.line() + "\n";
        return lines;
    }

    static UIButton* buttonTitled(UIView& holder, const std::string& title)
    {
        for (const auto& view : holder.subviews())
            if (auto* button = dynamic_cast<UIButton*>(view.get()); button && button->currentTitle() == title)
                return button;
        return nullptr;
    }

    // One profile's collect, from the ticket tab; a failure ends only this profile.
    void collectWithTheKeyboardUp(const DeviceProfile& profile)
    {
        launchSampleDevice(profile);
        perform("tab 1\ntap 可用礼品券\ntap image:receiveButton\n");
        auto alert = UIAlertView::topAlert();
        ASSERT_NE(alert, nullptr);
        ASSERT_TRUE(platform::Keyboard::shared().isShown());
        UITextField* field = alert->textFieldAtIndex(0);
        ASSERT_TRUE(field && field->isFirstResponder());
        const CGFloat keyboardTop = platform::Keyboard::shared().shownFrame().minY();

        EXPECT_LE(alert->convertRect(alert->bounds(), nullptr).maxY(), keyboardTop);
        for (UIView* part : {static_cast<UIView*>(field), static_cast<UIView*>(buttonTitled(*alert, "取消")),
                 static_cast<UIView*>(buttonTitled(*alert, "确定"))}) {
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(outOfReach(*part), std::nullopt) << part->displayedText();
        }
        EXPECT_EQ(faultsOf(*alert), "");

        // The keyboard hides: the alert is back in the middle of the screen.
        field->resignFirstResponder();
        loop().runUntilIdle();
        EXPECT_DOUBLE_EQ(alert->convertRect(alert->bounds(), nullptr).midY(), profile.heightPoints / 2);
        field->becomeFirstResponder();
        loop().runUntilIdle();
        EXPECT_LE(alert->convertRect(alert->bounds(), nullptr).maxY(), keyboardTop);

        // The return key answers as "确定" (a wrong password keeps the ticket for the next profile).
        perform("type 1234\n");
        ASSERT_TRUE(platform::Keyboard::shared().pressReturn());
        loop().runUntilIdle();
        EXPECT_FALSE(alert->isVisible());
        EXPECT_FALSE(platform::Keyboard::shared().isShown());
        ASSERT_EQ(backend.requestsTo("prize/fetch").size(), 1u);
        EXPECT_EQ(backend.requestsTo("prize/fetch")[0].parameters->value("fetchPassword", ""), "1234");
    }

    // One profile's phone-credit form, from the home list.
    void sendThePhoneCreditFormWhileTyping(const DeviceProfile& profile)
    {
        launchSampleDevice(profile);
        perform("tap 电子通信\ntap 北疆-移动话费20元\ntap image:getProduct_normal\nshare ok\n");
        auto* page = dynamic_cast<ProductInfoViewController*>(window().topViewController());
        ASSERT_NE(page, nullptr);
        auto form = page->electronSuccessView();
        ASSERT_TRUE(form && form->superview());
        const CGFloat formTop = form->frame().minY();
        UIButton* confirm = buttonTitled(*form, "确定");
        ASSERT_NE(confirm, nullptr);

        // A tap beside the fields puts the keyboard away; the form is back in its place.
        perform("tap 请输入您的手机号\n");
        ASSERT_TRUE(platform::Keyboard::shared().isShown());
        perform("tap 恭喜您获奖\n");
        EXPECT_FALSE(platform::Keyboard::shared().isShown());
        EXPECT_DOUBLE_EQ(form->frame().minY(), formTop);

        // Return goes from the number to its repetition; "确定" stays in reach meanwhile.
        perform("tap 请输入您的手机号\ntype 13800000000\n");
        ASSERT_TRUE(platform::Keyboard::shared().pressReturn());
        EXPECT_TRUE(page->confirmTextfild()->isFirstResponder());
        perform("type 13800000000\n");
        ASSERT_TRUE(platform::Keyboard::shared().isShown());
        for (UIView* part : {static_cast<UIView*>(page->textfield().get()),
                 static_cast<UIView*>(page->confirmTextfild().get()), static_cast<UIView*>(confirm)})
            EXPECT_EQ(outOfReach(*part), std::nullopt) << part->displayedText();
        EXPECT_EQ(faultsOf(*form), "");
        EXPECT_EQ(outOfReach(*page->backBtn()), std::nullopt) << "the title bar stays in front";

        perform("tap 确定\n");
        ASSERT_EQ(backend.requestsTo("prize/add").size(), 1u);
        EXPECT_EQ(backend.requestsTo("prize/add")[0].parameters->value("customerTelephone", ""), "13800000000");
        EXPECT_FALSE(platform::Keyboard::shared().isShown());
        EXPECT_DOUBLE_EQ(form->frame().minY(), formTop);
    }
};

TEST_F(TypingFormsFlowTest, TheCollectAlertRisesAboveTheKeyboardAndTheReturnKeyCollects)
{
    for (const auto& [name, profile] : kTypingProfiles) {
        SCOPED_TRACE(name);
        collectWithTheKeyboardUp(profile);
        quit();
        backend.clearRequests();
    }
}

TEST_F(TypingFormsFlowTest, ThePhoneCreditFormIsSentWhileTypingAndComesBackDown)
{
    for (const auto& [name, profile] : kTypingProfiles) {
        SCOPED_TRACE(name);
        sendThePhoneCreditFormWhileTyping(profile);
        quit();
        backend.clearRequests();
    }
}

}  // namespace
