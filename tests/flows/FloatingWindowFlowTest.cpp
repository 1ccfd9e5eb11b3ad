// The floating promotion as a person meets it on the second launch: a tap on the picture
// opens its page (one click log with the page's address) and the picture is gone for good;
// left alone it goes after 6 seconds and the home screen takes touches again; its close
// button takes it away and opens nothing.
#include "platform/host/ScreenReader.h"
#include "platform/uikit/UINavigationController.h"
#include "tests/flows/StartupFixture.h"

namespace {

constexpr CGPoint kPicture{187, 400};
constexpr CGPoint kFirstProductRow{187, 390};

class FloatingWindowFlowTest : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        ASSERT_TRUE(launch());  // the first launch shows the guide
        ASSERT_TRUE(launch());
    }
    static std::string topScreen() { return platform::readScreen().screen; }
    std::vector<Json> clickLogs() const
    {
        std::vector<Json> logs;
        for (const ReceivedRequest& log : backend.requestsTo("adLog/add"))
            logs.push_back(log.parameters.value_or(Json()));
        return logs;
    }
};

TEST_F(FloatingWindowFlowTest, ATapOnThePictureOpensThePromotionPageOnce)
{
    ASSERT_NE(promotion(), nullptr);
    EXPECT_EQ(topScreen(), "MoraviViewController");
    EXPECT_TRUE(clickLogs().empty());

    tap(kPicture);
    EXPECT_EQ(promotion(), nullptr);
    EXPECT_EQ(topScreen(), "FloatingWindowJumpViewController");
    EXPECT_FALSE(platform::viewsShowing("限时活动").empty()) << "the page's title in the title bar";
    EXPECT_EQ(clickLogs(), (std::vector<Json>{{{"keyValue", backend.baseURL() + "/pages/promo.html"}}}));

    const auto back = platform::viewsShowing("返回");
    ASSERT_FALSE(back.empty());
    tap(CGPointMake(back[0].rect.midX(), back[0].rect.midY()));
    advance(6);
    EXPECT_EQ(topScreen(), "MoraviViewController");
    EXPECT_EQ(promotion(), nullptr);
    EXPECT_EQ(clickLogs().size(), 1u);
}

TEST_F(FloatingWindowFlowTest, LeftAloneThePictureGoesAfterSixSeconds)
{
    advance(5);
    ASSERT_NE(promotion(), nullptr);
    advance(1);
    EXPECT_EQ(promotion(), nullptr);
    tap(kFirstProductRow);
    EXPECT_EQ(topScreen(), "ProductInfoViewController");
    EXPECT_TRUE(clickLogs().empty());
}

TEST_F(FloatingWindowFlowTest, TheCloseButtonTakesThePictureAwayAndOpensNothing)
{
    ASSERT_NE(promotion(), nullptr);
    closePromotion();
    EXPECT_EQ(promotion(), nullptr);
    EXPECT_EQ(topScreen(), "MoraviViewController");
    EXPECT_TRUE(clickLogs().empty());
    tap(kFirstProductRow);
    EXPECT_EQ(topScreen(), "ProductInfoViewController");
}

}  // namespace
