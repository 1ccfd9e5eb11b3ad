// A new device meets the one-time survey on its first product page, answers it once, and
// obtains gifts that carry the answers: an ordinary gift by a share, and phone credit for
// a mobile number typed twice. Against the demo back-end, which keeps the answers.
#include "platform/host/HostActions.h"
#include "platform/net/AnswerHolds.h"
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

    // Whether `view` is the survey panel's own.
    bool inSurvey(const UIView* view) { return view && view->isDescendantOfView(page->firstview().get()); }

    // A finger drags the survey up until `control` shows whole and takes the touch at its
    // middle, then taps it; false when no drag brings it there.
    bool reachAndTap(UIView& control)
    {
        const CGRect panel = page->firstview()->convertRectToView(page->firstview()->bounds(), nullptr);
        for (int drag = 0; drag < 8; ++drag) {
            const CGRect rect = control.convertRectToView(control.bounds(), nullptr);
            const CGPoint middle = CGPointMake(rect.midX(), rect.midY());
            UIView* hit = window().hitTest(middle);
            if (rect.minY() >= panel.minY() && rect.maxY() <= panel.maxY() && hit &&
                hit->isDescendantOfView(&control)) {
                tapView(control);
                return true;
            }
            platform::dragFrom(
                window(), CGPointMake(panel.midX(), panel.midY() + 60), CGPointMake(panel.midX(), panel.midY() - 60));
            settle();
        }
        return false;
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

// The number form used to open over the unanswered survey, and the success panel too:
// two "确定" showed, one of them half covered.
TEST_F(SurveyFlowTest, TheGiftPanelsHideTheUnansweredSurveyUntilTheyClose)
{
    backend.script("prize/add", FakeBackend::Reply::withStatus(500));
    open(demoProduct(11), true);
    ASSERT_TRUE(surveyShows());
    choose({kFemale, kAge25to35, kStudent});
    tapGetButton();
    answerShare(HandOverAnswer::Ok);
    ASSERT_TRUE(formShows());
    EXPECT_FALSE(surveyShows());
    EXPECT_EQ(platform::viewsShowing("确定").size(), 1u);

    // The form goes with a failed request; the survey is asked again. This page asked it,
    // so the request carried the answers chosen so far.
    sendNumbers("13912345678", "13912345678");
    settle();
    EXPECT_EQ(tip(), "服务器异常");
    EXPECT_FALSE(formShows());
    EXPECT_TRUE(surveyShows());
    ASSERT_EQ(giftRequests().size(), 1u);
    ASSERT_TRUE(giftRequests()[0].parameters.has_value());
    EXPECT_EQ(giftRequests()[0].parameters->value("job", ""), "2");
    advance(2 + ProgressHUD::fadeDuration);

    // A survey confirmed meanwhile stays away when the form goes again.
    confirmSurvey();
    tapGetButton();
    answerShare(HandOverAnswer::Ok);
    ASSERT_TRUE(formShows());
    sendNumbers("13912345678", "13912345678");
    settle();
    EXPECT_FALSE(formShows());
    EXPECT_FALSE(surveyShows());

    // An ordinary gift's success panel hides the survey as well.
    leavePage();
    backend.unscript("prize/add");
    backend.script("user/userInfo", FakeBackend::Reply::json({{"imei", ""}}));
    open(demoProduct(1));
    ASSERT_TRUE(surveyShows());
    tapGetButton();
    answerShare(HandOverAnswer::Ok);
    ASSERT_TRUE(screenShows("恭喜您获奖"));
    EXPECT_FALSE(surveyShows());
    EXPECT_EQ(platform::viewsShowing("确定").size(), 1u);
}

// Only the 18-point circle used to take a tap: a person tapping the words "女" or "学生"
// chose nothing and sent an empty answer.
TEST_F(SurveyFlowTest, AnOptionsWordsChooseItLikeItsCircleOnEveryScreen)
{
    backend.script("user/userInfo", FakeBackend::Reply::json({{"imei", ""}}));
    for (const DeviceProfile& profile :
        {DeviceProfile::iphone6(), DeviceProfile::iphone4s(), DeviceProfile::iphone6plus()}) {
        SCOPED_TRACE(profile.name);
        Survey::forgetChosenCodes();
        ASSERT_TRUE(launch(profile));
        closePromotion();
        backend.clearRequests();
        open(demoProduct(1));
        ASSERT_TRUE(surveyShows());

        for (const char* words : {"女", "25--35岁", "学生"}) {
            EXPECT_EQ(platform::tapText(words), std::nullopt) << words;
            loop().runUntilIdle();
        }
        for (long tag : {long(kFemale), long(kAge25to35), long(kStudent)})
            EXPECT_TRUE(optionButton(tag).isSelected()) << tag;
        EXPECT_FALSE(optionButton(kMale).isSelected());
        ASSERT_TRUE(reachAndTap(surveyConfirmButton()));  // below the panel's fold on iphone4s
        settle();

        const auto saves = backend.requestsTo("user/userInfo/save");
        ASSERT_EQ(saves.size(), 1u);
        ASSERT_TRUE(saves[0].parameters.has_value());
        EXPECT_EQ(
            *saves[0].parameters, (Json{{"gender", "2"}, {"age", "3"}, {"job", "2"}, {"imei", deviceIdentifier()}}));
        leavePage();
    }
}

// The survey lookup may answer after the person has obtained the gift: the survey then
// waits behind the gift's panel (the success panel, the phone-number form) instead of
// showing over it, and shows once the form goes.
TEST_F(SurveyFlowTest, ALateLookupAnswerLeavesTheOpenGiftPanelInFront)
{
    backend.script("user/userInfo", FakeBackend::Reply::json({{"imei", ""}}));
    struct Case {
        int product;
        bool phoneCredit;
        const char* panelText;
    };
    for (const Case& c : {Case{1, false, "恭喜您获奖"}, Case{11, true, "手机号码"}}) {
        SCOPED_TRACE(c.panelText);
        platform::AnswerHolds::hold("user/userInfo");
        open(demoProduct(c.product), c.phoneCredit);
        ASSERT_EQ(backend.requestsTo("user/userInfo").size(), 1u);
        tapGetButton();
        answerShare(HandOverAnswer::Ok);
        ASSERT_TRUE(screenShows(c.panelText));

        ASSERT_TRUE(platform::AnswerHolds::release("user/userInfo"));
        settle();
        EXPECT_FALSE(surveyShows());
        EXPECT_TRUE(screenShows(c.panelText));
        EXPECT_EQ(platform::viewsShowing("确定").size(), 1u);

        if (c.phoneCredit) {
            backend.script("prize/add", FakeBackend::Reply::withStatus(500));  // the form goes
            sendNumbers("13912345678", "13912345678");
            settle();
            EXPECT_FALSE(formShows());
            EXPECT_TRUE(surveyShows());
        }
        leavePage();
    }
}

// The save's answer used to act only while the page lived: a person who went back at
// once had the answers on the server and no tags, and was never asked again.
TEST_F(SurveyFlowTest, TheAnswersBecomeTagsAlsoWhenThePageIsLeftBeforeTheSaveAnswers)
{
    WyConfig::currentConfig().setCityName("呼和浩特");
    open(demoProduct(1));
    ASSERT_TRUE(surveyShows());
    choose({kMale, kAge16to25, kTeacher});
    const std::size_t before = pushTagRequests();

    touch(surveyConfirmButton());  // the save is on its way, unanswered
    std::weak_ptr<ProductInfoViewController> gone = page;
    homeNavigation().popViewControllerAnimated(false);
    page.reset();
    ASSERT_TRUE(gone.expired());
    settle();

    EXPECT_EQ(backend.requestsTo("user/userInfo/save").size(), 1u);
    ASSERT_EQ(pushTagRequests(), before + 1);
    EXPECT_EQ(lastPushTags(), (std::vector<std::string>{"呼和浩特", "男", "16--25岁", "教师", deviceIdentifier()}));
}

// On the 480-point screen the survey's "确定" lay below the screen and the last two
// occupations over the get button: the device was asked on every page and never got past.
TEST_F(SurveyFlowTest, OnTheSmallScreenEveryOptionAndTheConfirmAreReached)
{
    ASSERT_TRUE(launch(DeviceProfile::iphone4s()));
    closePromotion();
    open(demoProduct(1));
    ASSERT_TRUE(surveyShows());

    const CGRect getButton = page->getProductButton()->convertRectToView(page->getProductButton()->bounds(), nullptr);
    for (const platform::SeenView& seen : platform::viewsOnScreenFrontFirst()) {
        if (!inSurvey(seen.view) || seen.view == page->firstview().get())
            continue;
        const bool overGetButton = seen.rect.maxY() > getButton.minY() && seen.rect.minY() < getButton.maxY();
        EXPECT_FALSE(overGetButton) << seen.text << seen.image << " at y " << seen.rect.minY();
    }

    for (long tag : {long(kFemale), 7L, 12L})
        EXPECT_TRUE(reachAndTap(optionButton(tag))) << tag;
    ASSERT_TRUE(reachAndTap(surveyConfirmButton()));
    settle();

    const auto saves = backend.requestsTo("user/userInfo/save");
    ASSERT_EQ(saves.size(), 1u);
    ASSERT_TRUE(saves[0].parameters.has_value());
    EXPECT_EQ(*saves[0].parameters, (Json{{"gender", "2"}, {"age", "6"}, {"job", "5"}, {"imei", deviceIdentifier()}}));
    EXPECT_FALSE(surveyShows());

    // The get button still answers where it shows.
    const std::size_t shares = OutsideApps::handOvers().size();
    tap(CGPointMake(getButton.midX(), getButton.midY()));
    EXPECT_EQ(OutsideApps::handOvers().size(), shares + 1);
}

}  // namespace
