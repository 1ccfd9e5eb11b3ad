// The one-button alert, the service error messages, the hiding label and the carrier
// service catalogue.
#include "src/core/Utilities.h"

#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIView.h"
#include "tests/support/PlatformTest.h"

namespace {

// Alerts left open by a test are dismissed in TearDown, so the next test starts with none shown.
class UtilitiesMessagesTest : public PlatformTest {
protected:
    void TearDown() override
    {
        for (const auto& alert : UIAlertView::shownAlerts()) {
            alert->dismissWithClickedButtonIndex(0, false);
        }
        PlatformTest::TearDown();
    }
};

TEST_F(UtilitiesMessagesTest, MsgBoxShowsATitledAlertWithOneButton)
{
    Utilities::MsgBox("网络不给力");
    auto alert = UIAlertView::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "网络不给力");
    EXPECT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
    // Pressing the single button closes the alert and removes it from the shown list.
    EXPECT_TRUE(alert->pressButtonWithTitle("确定"));
    EXPECT_TRUE(UIAlertView::shownAlerts().empty());
}

TEST_F(UtilitiesMessagesTest, MsgBoxOfNoTextShowsNothing)
{
    // Empty text and no text both show no alert.
    Utilities::MsgBox("");
    Utilities::MsgBox(std::nullopt);
    EXPECT_TRUE(UIAlertView::shownAlerts().empty());
}

TEST_F(UtilitiesMessagesTest, ErrorMessagesByCode)
{
    struct Case {
        int code;
        const char* message;
    };
    // Several codes share one message, and a code outside the table, such as 0, gets the same text
    // as 11002. 90001 and 100005 differ only by the final full stop.
    for (const auto& c : {Case{11002, "操作失败"}, Case{11004, "操作失败"}, Case{70010, "非正常状态彩铃用户"},
             Case{11003, "非正常状态彩铃用户"}, Case{90001, "数据库操作异常"}, Case{100005, "数据库操作异常。"},
             Case{-10003, "验证码输入错误超过3次"}, Case{0, "操作失败"}}) {
        EXPECT_EQ(Utilities::errorMessage(c.code), c.message) << c.code;
    }
    // Shows the errorMessage text for the code in an alert.
    Utilities::showErrorMessage(11002);
    ASSERT_TRUE(UIAlertView::topAlert());
    EXPECT_EQ(UIAlertView::topAlert()->message(), "操作失败");
}

TEST_F(UtilitiesMessagesTest, HiddenLabelMovesTheViewOutOfSight)
{
    auto label = UIView::create(CGRectMake(100, 40, 120, 20));
    Utilities::hiddenLabel(label);
    // After 0.4 s the view's y is -20, its own height above the top; x and size are unchanged.
    advance(0.4);
    EXPECT_EQ(label->frame(), CGRectMake(100, -20, 120, 20));
    // A null view is accepted.
    Utilities::hiddenLabel(nullptr);
}

TEST(UtilitiesCarrierServices, KnownNumbersOnly)
{
    EXPECT_FALSE(Utilities::ywShareType(1).empty());
    EXPECT_FALSE(Utilities::ywShareTypeName(1).empty());
    // 1 and 2 map to the same type, and numbers outside the catalogue give an empty string.
    EXPECT_EQ(Utilities::ywShareType(1), Utilities::ywShareType(2));
    EXPECT_EQ(Utilities::ywShareType(999), "");
    EXPECT_EQ(Utilities::ywShareTypeName(-1), "");
}

}  // namespace
