// A new device meets the one-time survey on its first product page, answers it once, and
// obtains gifts that carry the answers: an ordinary gift by a share, and phone credit for
// a mobile number typed twice. Against the demo back-end, which keeps the answers.
#include "tests/flows/SurveyPageFixture.h"

#include <algorithm>

namespace {

class SurveyFlowTest : public SurveyPageFixture {
protected:
    void tapText(const std::string& text)
    {
        auto seen = platform::viewsShowing(text);
        ASSERT_FALSE(seen.empty()) << text;
        tap(CGPointMake(seen[0].rect.midX(), seen[0].rect.midY()));
        settle();
    }

    bool ticketOfProduct(int productId)
    {
        const Json tickets = backend.demo().prizes();
        return std::any_of(tickets.begin(), tickets.end(), [&](const Json& ticket) {
            return ticket.value("productId", 0) == productId && ticket.value("imei", "") == deviceIdentifier();
        });
    }
};

TEST_F(SurveyFlowTest, AFreshDeviceAnswersOnceAndItsGiftCarriesTheAnswers)
{
    WyConfig::currentConfig().setCityName("呼和浩特");
    open(demoProduct(1));
    ASSERT_TRUE(surveyShows());
    choose({kFemale, kAge25to35, kStudent});
    confirmSurvey();
    EXPECT_FALSE(surveyShows());
    const std::string imei = deviceIdentifier();
    EXPECT_EQ(lastPushTags(), (std::vector<std::string>{"呼和浩特", "女", "25--35岁", "学生", imei}));

    tapGetButton();
    answerShare(HandOverAnswer::Ok);
    ASSERT_EQ(giftRequests().size(), 1u);
    EXPECT_EQ(giftRequests()[0].parameters,
        (Json{
            {"productId", 1}, {"imei", imei}, {"customerTelephone", ""}, {"gender", "2"}, {"age", "3"}, {"job", "2"}}));
    EXPECT_TRUE(ticketOfProduct(1));
    tapText("确定");
    EXPECT_EQ(delegate->customTBC()->selectedIndex(), 1);

    // The next product page finds the answers on the server and does not ask again.
    delegate->customTBC()->setSelectedIndex(0);
    leavePage();
    open(demoProduct(2));
    EXPECT_FALSE(surveyShows());
    tapGetButton();
    answerShare(HandOverAnswer::Ok);
    ASSERT_EQ(giftRequests().size(), 1u);
    EXPECT_EQ(giftRequests()[0].parameters, (Json{{"productId", 2}, {"imei", imei}, {"customerTelephone", ""}}));
    EXPECT_TRUE(ticketOfProduct(2));
}

TEST_F(SurveyFlowTest, PhoneCreditGoesToTheNumberTypedTwice)
{
    observe({NotificationName::refreshUsedTicket});
    open(demoProduct(11), true);
    ASSERT_TRUE(surveyShows());
    choose({kMale, kAge16to25, kTeacher});
    confirmSurvey();

    tapGetButton();
    answerShare(HandOverAnswer::Ok);
    ASSERT_TRUE(formShows());
    EXPECT_TRUE(
        screenShows("请填写归属内蒙古正常使用的禾川手机号码，异地、销户、欠费、停机等异常号码将无法为您赠送。"));

    // A slip in the repetition is caught before anything is sent.
    sendNumbers("13912345678", "13912345687");
    EXPECT_EQ(tip(), "请保持号码一致");
    EXPECT_TRUE(giftRequests().empty());
    advance(2 + ProgressHUD::fadeDuration);
    // Both fields cleared, the number is typed again.
    page->textfield()->setText("");
    page->confirmTextfild()->setText("");

    sendNumbers("13912345678", "13912345678");
    settle();
    ASSERT_EQ(giftRequests().size(), 1u);
    EXPECT_EQ(giftRequests()[0].parameters,
        (Json{{"productId", 11}, {"imei", deviceIdentifier()}, {"customerTelephone", "13912345678"}, {"gender", "1"},
            {"age", "2"}, {"job", "1"}}));
    const Json tickets = backend.demo().prizes();
    EXPECT_TRUE(std::any_of(tickets.begin(), tickets.end(), [](const Json& ticket) {
        return ticket.value("productId", 0) == 11 && ticket.value("customerTelephone", "") == "13912345678";
    }));
    for (const char* text : {"客户电话：", "13912345678", "移动话费20元", "北疆通信"})
        EXPECT_TRUE(screenShows(text)) << text;
    ASSERT_EQ(posted.size(), 1u);

    tapText("确定");
    EXPECT_EQ(posted.size(), 2u);
    EXPECT_EQ(delegate->customTBC()->selectedIndex(), 1);
    EXPECT_EQ(homeNavigation().viewControllers().size(), 1u);
}

}  // namespace
