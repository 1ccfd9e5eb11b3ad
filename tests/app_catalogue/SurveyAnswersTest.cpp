// The product page's one-time survey: when it shows, how its options answer, what the
// save sends and what it leaves behind (the gift request's answers, the display texts
// and the device's push tags), also when groups are left unanswered or the save fails.
#include "tests/flows/SurveyPageFixture.h"
#include "tests/support/BadAnswers.h"

namespace {

class SurveyAnswersTest : public SurveyPageFixture {
protected:
    void SetUp() override
    {
        SurveyPageFixture::SetUp();
        WyConfig::currentConfig().setCityName("包头");
    }

    // Opens a product of a device the server has no answers for; the survey shows.
    void openAskingPage(int productId = 1)
    {
        backend.script("user/userInfo", FakeBackend::Reply::json({{"imei", ""}}));
        open(demoProduct(productId));
        ASSERT_TRUE(surveyShows());
    }

    std::vector<ReceivedRequest> saves() const { return backend.requestsTo("user/userInfo/save"); }

    void shareSuccessfully()
    {
        tapGetButton();
        answerShare(HandOverAnswer::Ok);
    }
};

TEST_F(SurveyAnswersTest, ThePanelShowsOnlyWhenTheServerSaysThisDeviceHasNotAnswered)
{
    const auto opensThePage = [this](const BadAnswer& c, bool surveyShown) {
        SCOPED_TRACE(c.what);
        backend.script("user/userInfo", c.reply);
        open(demoProduct(1));
        EXPECT_EQ(surveyShows(), surveyShown);
        // Shown over the page, the survey still leaves the get button within reach.
        const std::size_t sharesBefore = weChatShares().size();
        tapGetButton();
        EXPECT_EQ(weChatShares().size() - sharesBefore, 1u);
        leavePage();
    };
    const BadAnswers unanswered = {
        {"empty imei", FakeBackend::Reply::json({{"imei", ""}})},
        {"no imei", FakeBackend::Reply::json(Json::object())},
        {"null imei", FakeBackend::Reply::json({{"imei", nullptr}})},
    };
    for (const BadAnswer& c : unanswered)
        opensThePage(c, true);
    for (const BadAnswer& c : badAnswers({
             {"answered", FakeBackend::Reply::json({{"imei", "device-7"}, {"gender", "1"}})},
             {"imei of the wrong type", FakeBackend::Reply::json({{"imei", 5}})},
             {"an array", FakeBackend::Reply::json(Json::array({{{"imei", ""}}}))},
         }))
        opensThePage(c, false);
}

TEST_F(SurveyAnswersTest, OptionsToggleOnTheirOwnAndTheLastTapAnswersTheGroup)
{
    openAskingPage();
    choose({kFemale, kMale});
    EXPECT_TRUE(optionButton(kFemale).isSelected());
    EXPECT_TRUE(optionButton(kMale).isSelected());
    EXPECT_EQ(Survey::chosenCodes().gender, "1");

    // Tapping again deselects the button, yet the tap still answers the group.
    choose({kFemale, kMale});
    EXPECT_FALSE(optionButton(kMale).isSelected());
    EXPECT_FALSE(optionButton(kFemale).isSelected());
    EXPECT_EQ(Survey::chosenCodes().gender, "1");

    choose({kAge16to25, kStudent});
    EXPECT_EQ(Survey::chosenCodes().age, "2");
    EXPECT_EQ(Survey::chosenCodes().job, "2");

    // A button outside the option table answers nothing.
    auto stray = UIButton::buttonWithType(UIButtonType::Custom);
    stray->setTag(13);
    page->radioClick(stray.get());
    page->radioClick(nullptr);
    EXPECT_EQ(Survey::chosenCodes().gender, "1");
    EXPECT_EQ(Survey::chosenCodes().age, "2");
    EXPECT_EQ(Survey::chosenCodes().job, "2");
}

TEST_F(SurveyAnswersTest, ConfirmSavesTheAnswersWhichJoinTheGiftAndBecomePushTags)
{
    openAskingPage();
    choose({kFemale, kAge25to35, kStudent});
    tapView(surveyConfirmButton());
    // The panel goes at once, before the server answers, and is removed rather than hidden.
    EXPECT_FALSE(surveyShows());
    EXPECT_EQ(page->firstview()->superview(), nullptr);
    EXPECT_FALSE(page->firstview()->isHidden());
    settle();

    const std::string imei = deviceIdentifier();
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(saves()[0].parameters, (Json{{"gender", "2"}, {"age", "3"}, {"job", "2"}, {"imei", imei}}));
    EXPECT_EQ(page->gender(), "女");
    EXPECT_EQ(page->age(), "25--35岁");
    EXPECT_EQ(page->job(), "学生");
    EXPECT_EQ(lastPushTags(), (std::vector<std::string>{"包头", "女", "25--35岁", "学生", imei}));

    shareSuccessfully();
    ASSERT_EQ(giftRequests().size(), 1u);
    EXPECT_EQ(giftRequests()[0].parameters,
        (Json{
            {"productId", 1}, {"imei", imei}, {"customerTelephone", ""}, {"gender", "2"}, {"age", "3"}, {"job", "2"}}));
}

// An unanswered group used to put nothing where a code belongs in the gift request, the
// save and the push tags, which ended the application.
TEST_F(SurveyAnswersTest, GroupsLeftUnansweredAreLeftOutOfTheGiftTheSaveAndTheTags)
{
    struct Case {
        const char* name;
        std::vector<long> chosen;
        Json codes;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"nothing chosen", {}, Json::object(), {}},
        {"gender only", {kMale}, {{"gender", "1"}}, {"男"}},
        {"age and job", {kAge16to25, kTeacher}, {{"age", "2"}, {"job", "1"}}, {"16--25岁", "教师"}},
    };
    for (const Case& c : cases) {
        Survey::forgetChosenCodes();
        WyConfig::currentConfig().setCityName(std::nullopt);  // no city known either
        openAskingPage();
        for (long tag : c.chosen)
            tapView(optionButton(tag));
        confirmSurvey();

        const std::string imei = deviceIdentifier();
        Json saved = c.codes;
        saved["imei"] = imei;
        ASSERT_EQ(saves().size(), 1u) << c.name;
        EXPECT_EQ(saves()[0].parameters, saved) << c.name;

        std::vector<std::string> tags = c.texts;
        tags.push_back(imei);
        EXPECT_EQ(lastPushTags(), tags) << c.name;

        shareSuccessfully();
        Json gift = {{"productId", 1}, {"imei", imei}, {"customerTelephone", ""}};
        gift.update(c.codes);
        ASSERT_EQ(giftRequests().size(), 1u) << c.name;
        EXPECT_EQ(giftRequests()[0].parameters, gift) << c.name;
        leavePage();
    }
}

TEST_F(SurveyAnswersTest, AFailedSaveKeepsTheAnswersInTheGiftButSetsNoTextsNorTags)
{
    const auto saves = [this](const BadAnswer& c, bool saved) {
        SCOPED_TRACE(c.what);
        backend.script("user/userInfo/save", c.reply);
        openAskingPage();
        choose({kMale, kAge16to25, kTeacher});
        const std::size_t tagRequestsBefore = pushTagRequests();
        if (c.reply.delay > 0) {  // the server keeps the answer past the time-out
            touch(surveyConfirmButton());
            passTimeOut();
        } else {
            confirmSurvey();
        }

        EXPECT_EQ(page->gender(), saved ? "男" : "");
        EXPECT_EQ(page->job(), saved ? "教师" : "");
        EXPECT_EQ(pushTagRequests() - tagRequestsBefore, saved ? 1u : 0u);
        EXPECT_TRUE(ProgressHUD::shownHUDs().empty());
        EXPECT_EQ(tip(), std::nullopt);

        shareSuccessfully();
        ASSERT_EQ(giftRequests().size(), 1u);
        const Json gift = giftRequests()[0].parameters.value_or(Json::object());
        EXPECT_EQ(gift.value("gender", ""), "1");
        EXPECT_EQ(gift.value("job", ""), "1");
        leavePage();
    };
    saves({"status 500", FakeBackend::Reply::withStatus(500)}, false);
    saves({"a time-out", FakeBackend::Reply::timeout()}, false);
    // The save reads the success flag only: any body of a 2xx answer counts as saved.
    for (const BadAnswer& c : unreadableAnswers({{"an array", FakeBackend::Reply::json(Json::array())}}))
        saves(c, true);
}

TEST_F(SurveyAnswersTest, AnswersChosenOnOnePageCarryOverToTheNextPageThatAsks)
{
    openAskingPage(1);
    choose({kFemale, kAge25to35});
    leavePage();  // gone without confirming

    openAskingPage(2);
    for (long tag = 0; tag <= 12; ++tag)
        EXPECT_FALSE(optionButton(tag).isSelected()) << tag;
    choose({kTeacher});
    confirmSurvey();
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(saves()[0].parameters, (Json{{"gender", "2"}, {"age", "3"}, {"job", "1"}, {"imei", deviceIdentifier()}}));
}

}  // namespace
