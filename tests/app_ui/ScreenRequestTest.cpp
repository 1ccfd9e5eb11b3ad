// A screen's request: the path filled from the catalogue (nothing sent when a value
// cannot fill it), the loading overlay as the catalogue says, and the answer only for a
// living screen and only for its own code.
#include "src/ui/BaseViewController.h"
#include "tests/app_ui/BackendScreenFixture.h"

#include <gtest/gtest.h>

namespace {

// The answers that reached a screen, by code.
using AnswerLog = std::vector<RequestCode>;

// Sends what a test asks and writes down what reaches it.
class RequestingScreen : public BaseViewController {
    MORAVI_CREATE(RequestingScreen)

public:
    bool send(RequestCode code, const std::vector<Json>& values = {})
    {
        return request<RequestingScreen>(code, values, nullptr,
            [code](RequestingScreen& self, bool, const ServiceAnswer&) { self.log_.push_back(code); });
    }

protected:
    explicit RequestingScreen(AnswerLog& log) : log_(log) {}

private:
    AnswerLog& log_;
};

class ScreenRequestTest : public BackendScreenFixture {
protected:
    std::shared_ptr<RequestingScreen> shown()
    {
        auto screen = RequestingScreen::create(log);
        show(screen);
        return screen;
    }

    AnswerLog log;
};

TEST_F(ScreenRequestTest, ARefusedPathSendsNothingAndNeverAnswers)
{
    auto screen = shown();
    backend.clearRequests();
    EXPECT_FALSE(screen->send(kRequestPrizeDelete, {"abc"}));  // would delete ticket 0
    EXPECT_FALSE(screen->send(kRequestConstText, {}));
    EXPECT_FALSE(overlayShows());
    runUntilIdle();
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(log.empty());

    EXPECT_TRUE(screen->send(kRequestPrizeDelete, {42}));
    runUntilIdle();
    EXPECT_EQ(backend.requestsTo("prize/delete").size(), 1u);
    EXPECT_EQ(log, AnswerLog{kRequestPrizeDelete});
}

TEST_F(ScreenRequestTest, TheOverlayShowsAsTheCatalogueSays)
{
    struct Case {
        RequestCode code;
        bool overlay;
    };
    const Case cases[] = {
        {kRequestCityList, false},
        {kRequestUserMe, true},
        {kRequestProductVendors, false},
        {kRequestFloatingWindow, true},
        {kRequestAdLog, false},
    };
    auto screen = shown();
    for (const Case& c : cases) {
        ASSERT_TRUE(screen->send(c.code, {"1"}));
        EXPECT_EQ(overlayShows(), c.overlay) << c.code;
        runUntilIdle();
        advance(1);  // the overlay fades out
        EXPECT_FALSE(overlayShows()) << c.code;
    }
}

TEST_F(ScreenRequestTest, AnAnswerReachesNoScreenThatIsGone)
{
    std::weak_ptr<RequestingScreen> weak;
    {
        auto screen = RequestingScreen::create(log);
        weak = screen;
        screen->view();
        ASSERT_TRUE(screen->send(kRequestCityList));
    }
    EXPECT_TRUE(weak.expired());
    runUntilIdle();
    EXPECT_EQ(requestCount("city/list"), 1u);
    EXPECT_TRUE(log.empty());
}

TEST_F(ScreenRequestTest, AnotherCodesAnswerIsIgnored)
{
    std::vector<bool> heard;
    serviceAnswerBlock block =
        answerBlockOf(kRequestUserMe, [&heard](bool success, const ServiceAnswer&) { heard.push_back(success); });
    block(true, ServiceAnswer::body(Json::object()), kRequestCityList, "");
    block(false, ServiceAnswer::nil(), kRequestUserUpdate, "");
    EXPECT_TRUE(heard.empty());
    block(false, ServiceAnswer::nil(), kRequestUserMe, "");
    EXPECT_EQ(heard, std::vector<bool>{false});
}

}  // namespace
