// The phone-credit road of the product page: the number form after the share, its two
// checks, the gift request carrying the number (and the survey's answers when this page
// asked them), and what each answer of the server shows.
#include "src/catalogue/product/PhoneCreditForm.h"
#include "platform/uikit/UILabel.h"
#include "tests/app_catalogue/ProductFrames.h"
#include "tests/flows/SurveyPageFixture.h"
#include "tests/support/BadAnswers.h"

namespace {

// Builds on the survey page fixture and adds the number form's helpers.
class PhoneCreditFormTest : public SurveyPageFixture {
protected:
    void SetUp() override
    {
        SurveyPageFixture::SetUp();
        observe({NotificationName::refreshUsedTicket});
    }

    // A phone-credit product ("phoneType" 1) on a device that answered the survey before,
    // shared successfully: the form shows.
    void openForm(const Json& userInfo = {{"imei", "answered-before"}})
    {
        backend.script("user/userInfo", FakeBackend::Reply::json(userInfo));
        open(demoProduct(11), true);
        tapGetButton();
        answerShare(HandOverAnswer::Ok);
        // An ASSERT in a void helper returns only from the helper; the calling test carries on.
        ASSERT_TRUE(formShows());
    }

    // The exact gift body when no survey answers join it. The imei is the device's identifier, not
    // the imei from the user info.
    Json threeKeys(const std::string& number) const
    {
        return Json{{"productId", 11}, {"imei", deviceIdentifier()}, {"customerTelephone", number}};
    }

    // True only while the form exists and is a direct child of the page's view; it turns false
    // once the form is removed.
    bool formInPage() const
    {
        return page->electronSuccessView() && page->electronSuccessView()->superview() == page->view().get();
    }
};

// phoneType 1 and 2 each name their own carrier; any other value, including 0, 5 or a missing key,
// falls to the third. The text "2" counts as 2.
TEST_F(PhoneCreditFormTest, ThePromptNamesTheCarrierOfThePhoneType)
{
    struct Case {
        Json phoneType;
        const char* carrier;
    };
    const Case cases[] = {{1, "禾川"}, {2, "岚桥"}, {5, "青屿"}, {0, "青屿"}, {nullptr, "青屿"}, {"2", "岚桥"}};
    for (const Case& c : cases) {
        Json product = demoProduct(11);
        // A null phoneType in the table stands for removing the key altogether.
        if (c.phoneType.is_null())
            product.erase("phoneType");
        else
            product["phoneType"] = c.phoneType;
        EXPECT_EQ(PhoneCreditForm::promptText(product),
            std::string("请填写归属内蒙古正常使用的") + c.carrier +
                "手机号码，异地、销户、欠费、停机等异常号码将无法为您赠送。")
            << c.phoneType.dump();
    }
}

// On each scaled screen, width is the screen width minus 60X, a 30X margin each side. With
// widthPoints 375 and X 1, width is 315. The fields then run from 103 to 285, ending 30 from the
// right edge, the same distance at which the labels start on the left.
TEST_F(PhoneCreditFormTest, TheFormInItsPlacesOnEachScreen)
{
    for (const ScaledScreen& screen : scaledScreens()) {
        DeviceProfile::setCurrent(screen.profile);
        const double X = screen.X, Y = screen.Y;
        const double width = screen.profile.widthPoints - 60 * X;
        const std::string device = screen.profile.name;
        // Passing true makes the repeat field, false the first number field.
        auto number = PhoneCreditForm::makeNumberField(false);
        auto repeat = PhoneCreditForm::makeNumberField(true);
        auto form = PhoneCreditForm::make(demoProduct(12), number, repeat, [](UIControl*) {});
        // Layout is forced before any frame is read.
        form->layoutIfNeeded();

        // The form's y of 120 stays unscaled while its height scales with Y.
        expectFrame(form.get(), CGRectMake(30 * X, 120, width, 260 * Y), device);
        EXPECT_EQ(form->backgroundColor(), UIColor::rgb255(40, 40, 40));
        // The fields end inside the form, as far from its right edge as the labels start
        // from its left.
        expectFrame(number.get(), CGRectMake(103 * X, 60 * Y, width - 133 * X, 18 * Y), device + " number");
        expectFrame(repeat.get(), CGRectMake(103 * X, 91 * Y, width - 133 * X, 18 * Y), device + " repeat");
        for (const auto& [field, placeholder] :
            {std::pair{number, "请输入您的手机号"}, std::pair{repeat, "请再次输入"}}) {
            EXPECT_EQ(field->superview(), form.get());
            EXPECT_EQ(field->placeholder(), placeholder);
            // Asserted before reading the colour of the placeholder's first character.
            ASSERT_TRUE(field->attributedPlaceholder());
            EXPECT_EQ(
                field->attributedPlaceholder()->attributesAtIndex(0).foregroundColor, UIColor::rgb255(133, 133, 133));
            EXPECT_EQ(field->font().pointSize, 11);
            EXPECT_EQ(field->textColor(), UIColor::whiteColor());
            EXPECT_EQ(field->keyboardType(), UIKeyboardType::Default);
        }

        // Each label sits at the same scaled y as its field.
        for (const auto& [text, y] : {std::pair{"手机号码", 60.0}, std::pair{"再次输入", 91.0}}) {
            const UILabel* label = labelShowing(*form, text);
            expectFrame(label, CGRectMake(30 * X, y * Y, 60 * X, 18 * Y), device + " " + text);
            EXPECT_EQ(label->textColor(), UIColor::rgb255(186, 186, 186));
        }
        const UILabel* prompt = labelShowing(*form, PhoneCreditForm::promptText(demoProduct(12)));
        ASSERT_EQ(buttonsOf(*form).size(), 1u);
        const UIButton* confirm = buttonsOf(*form).front();
        expectFrame(labelShowing(*form, "恭喜您获奖"), CGRectMake(0, 20 * Y, width, 20), device + " header");
        expectFrame(prompt, CGRectMake(33 * X, 130 * Y, width - 66 * X, 55 * Y), device + " prompt");
        EXPECT_EQ(prompt->numberOfLines(), 0);
        EXPECT_EQ(prompt->textAlignment(), NSTextAlignment::Center);
        // The confirm button's y is 185Y + 20Y, that is 205Y.
        expectFrame(confirm, CGRectMake(15 * X, 185 * Y + 20 * Y, width - 30 * X, 43 * Y), device + " confirm");
        EXPECT_EQ(confirm->titleForState(UIControlStateNormal), "确定");
    }
}

// An empty first number gives the empty tip even when the repeat is filled. Any mismatch gives the
// consistency tip. Two identical texts of any form, such as "123" or "abc 1", are sent unchanged.
TEST_F(PhoneCreditFormTest, AnyTextTypedTwiceAlikeIsSentAsTheNumber)
{
    struct Case {
        const char* number;
        const char* repeated;
        const char* tip;  // null: the number is sent
    };
    const Case cases[] = {
        {"", "", "手机号不能为空"},
        {"", "13912345678", "手机号不能为空"},
        {"13912345678", "13912345679", "请保持号码一致"},
        {"13912345678", "", "请保持号码一致"},
        {"123", "123", nullptr},
        {"abc 1", "abc 1", nullptr},
    };
    for (const Case& c : cases) {
        backend.script("prize/add", FakeBackend::Reply::message(""));
        openForm();
        sendNumbers(c.number, c.repeated);
        // The keyboard is dismissed whichever way the check ends.
        EXPECT_FALSE(page->textfield()->isEditing()) << c.number;  // the keyboard went away
        if (c.tip) {
            EXPECT_EQ(tip(), c.tip) << c.number;
            // At 1.9 seconds the tip still shows; settle then lets it finish.
            advance(1.9);
            EXPECT_EQ(tip(), c.tip) << "shown for 2 seconds";
            settle();
            // A failed check sends nothing and leaves the form up.
            EXPECT_TRUE(giftRequests().empty()) << c.number;
            EXPECT_TRUE(formShows()) << c.number;
        } else {
            settle();
            ASSERT_EQ(giftRequests().size(), 1u) << c.number;
            EXPECT_EQ(giftRequests()[0].parameters, threeKeys(c.number));
        }
        leavePage();
    }
}

// Survey codes join the body only when the survey was shown on this page. Codes chosen in a survey
// still open are sent too, and nothing is added when none were chosen.
TEST_F(PhoneCreditFormTest, TheSurveyAnswersJoinTheNumberOnlyWhenThisPageAskedThem)
{
    struct Case {
        const char* name;
        bool asks;
        std::vector<long> chosen;
        bool confirms;
        Json codes;
    };
    const Case cases[] = {
        {"answered on an earlier visit", false, {}, false, Json::object()},
        {"answered here", true, {kFemale, kAge25to35, kStudent}, true, {{"gender", "2"}, {"age", "3"}, {"job", "2"}}},
        // The form can be reached under a survey still showing, with groups not answered yet.
        {"survey still open", true, {kMale}, false, {{"gender", "1"}}},
        {"survey open, nothing chosen", true, {}, false, Json::object()},
    };
    for (const Case& c : cases) {
        // Earlier passes' choices are cleared so they cannot leak into this pass's body.
        Survey::forgetChosenCodes();
        backend.script("prize/add", FakeBackend::Reply::message(""));
        // An empty imei makes the page ask the survey.
        backend.script("user/userInfo", FakeBackend::Reply::json({{"imei", c.asks ? "" : "answered-before"}}));
        open(demoProduct(11), true);
        ASSERT_EQ(surveyShows(), c.asks) << c.name;
        choose(c.chosen);
        if (c.confirms)
            confirmSurvey();
        tapGetButton();
        answerShare(HandOverAnswer::Ok);
        sendNumbers("13912345678", "13912345678");
        settle();

        Json expected = threeKeys("13912345678");
        // update merges the codes into the three keys. For "answered here" that adds gender "2",
        // age "3" and job "2", giving six keys; an empty object adds none.
        expected.update(c.codes);
        ASSERT_EQ(giftRequests().size(), 1u) << c.name;
        EXPECT_EQ(giftRequests()[0].parameters, expected) << c.name;
        leavePage();
    }
}

// An empty or missing message, or an empty body, shows the panel. A non-empty message shows an
// alert with that text. Every bad answer from badAnswers, plus an array and a non-string message,
// shows the server fault tip.
TEST_F(PhoneCreditFormTest, EachAnswerShowsThePanelTheRefusalOrTheServerFault)
{
    enum class Shown { Panel, Refusal, ServerFault };
    struct Case {
        std::string name;
        FakeBackend::Reply reply;
        Shown shown;
        const char* refusal = "";
    };
    std::vector<Case> cases = {
        {"empty message", FakeBackend::Reply::message(""), Shown::Panel},
        {"no message", FakeBackend::Reply::json(Json::object()), Shown::Panel},
        {"an empty body", FakeBackend::Reply::empty(), Shown::Panel},
        {"refusal", FakeBackend::Reply::message("号码不符合要求"), Shown::Refusal, "号码不符合要求"},
    };
    // "an empty body" is removed from the bad answers because here it counts as a panel case.
    for (BadAnswer& c :
        without(badAnswers({
                    {"an array", FakeBackend::Reply::json(Json::array())},
                    {"message of the wrong type", FakeBackend::Reply::json({{"message", Json::array()}})},
                }),
            "an empty body"))
        cases.push_back({c.what, c.reply, Shown::ServerFault});
    for (const Case& c : cases) {
        // Cleared on each pass so the notification count belongs to this pass alone.
        posted.clear();
        backend.script("prize/add", c.reply);
        openForm();
        sendNumbers("13912345678", "13912345678");
        loop().runUntilIdle();

        EXPECT_EQ(screenShows("客户电话："), c.shown == Shown::Panel) << c.name;
        // The form stays in the page only when the panel shows; a refusal or a fault removes it.
        EXPECT_EQ(formInPage(), c.shown == Shown::Panel) << c.name;  // the panel covers it
        EXPECT_EQ(posted.size(), c.shown == Shown::Panel ? 1u : 0u) << c.name;
        EXPECT_EQ(tip(), c.shown == Shown::ServerFault ? std::optional<std::string>("服务器异常") : std::nullopt)
            << c.name;
        const auto alerts = UIAlertView::shownAlerts();
        ASSERT_EQ(alerts.size(), c.shown == Shown::Refusal ? 1u : 0u) << c.name;
        if (c.shown == Shown::Refusal) {
            EXPECT_EQ(alerts[0]->title(), "提示");
            EXPECT_EQ(alerts[0]->message(), c.refusal);
            // Pressing the alert's only button leaves the home stack with one controller.
            alerts[0]->pressButtonAtIndex(0);
            settle();
            EXPECT_EQ(homeNavigation().viewControllers().size(), 1u) << c.name;
        }
        leavePage();
    }
}

// While a request that times out is pending, the loading HUD shows. Afterwards the form is gone,
// with no panel and no alert, only the fault tip.
TEST_F(PhoneCreditFormTest, ATimedOutRequestRemovesTheFormWithTheServerFault)
{
    backend.script("prize/add", FakeBackend::Reply::timeout());
    openForm();
    typeNumbers("13912345678", "13912345678");
    touch(formConfirmButton());
    // A zero advance runs queued work without moving the clock, so the HUD is caught while the
    // request is pending.
    advance(0);
    ASSERT_EQ(ProgressHUD::shownHUDs().size(), 1u);  // the request is under way
    EXPECT_EQ(ProgressHUD::shownHUDs()[0]->labelText(), "加载中");
    passTimeOut();
    EXPECT_FALSE(formInPage());
    EXPECT_FALSE(screenShows("客户电话："));
    EXPECT_TRUE(UIAlertView::shownAlerts().empty());
    EXPECT_EQ(tip(), "服务器异常");
}

// After a failed request removed the form, the next successful share shows it again on top of the
// page, with both fields empty.
TEST_F(PhoneCreditFormTest, TheNextShareShowsTheFormAgainWithItsFieldsCleared)
{
    backend.script("prize/add", FakeBackend::Reply::withStatus(500));
    openForm();
    sendNumbers("13912345678", "13912345678");
    settle();
    ASSERT_FALSE(formInPage());
    // Waits out the 2-second tip and its fade before the next tap.
    advance(2 + ProgressHUD::fadeDuration);  // the tip goes

    // Something was laid over the page meanwhile: the form comes back in front of it.
    page->view()->addSubview(UIView::create(CGRectMake(0, 100, 375, 300)));
    tapGetButton();
    answerShare(HandOverAnswer::Ok);
    ASSERT_TRUE(formInPage());
    EXPECT_EQ(page->view()->subviews().back(), page->electronSuccessView());
    EXPECT_EQ(page->textfield()->text(), "");
    EXPECT_EQ(page->confirmTextfild()->text(), "");
}

// For a product with forceShare 1, a cancelled share shows the share tip and no form. Once that
// tip has faded after 3 seconds, a successful share shows the form.
TEST_F(PhoneCreditFormTest, AFailedShareUnderTheShareRuleShowsNoForm)
{
    backend.script("user/userInfo", FakeBackend::Reply::json({{"imei", "answered-before"}}));
    open(demoProduct(12), true);  // "forceShare" 1
    tapGetButton();
    answerShare(HandOverAnswer::Cancel);
    EXPECT_EQ(tip(), "请您分享，来获得心仪的礼品吧。");
    EXPECT_FALSE(formShows());
    advance(3 + ProgressHUD::fadeDuration);  // the tip goes

    tapGetButton();
    answerShare(HandOverAnswer::Ok);
    EXPECT_TRUE(formShows());
}

// The panel reads the field when the answer arrives, not when confirm was tapped, so the number
// changed in between is the one shown.
TEST_F(PhoneCreditFormTest, ThePanelShowsTheNumberInTheFieldWhenTheAnswerArrives)
{
    backend.script("prize/add", FakeBackend::Reply::message(""));
    openForm();
    typeNumbers("13912345678", "13912345678");
    touch(formConfirmButton());
    // The field changes while the request is under way.
    page->textfield()->setText("13800000000");
    settle();
    std::vector<std::string> panelTexts;
    for (const auto& view : page->electronView()->subviews())
        if (auto* label = dynamic_cast<UILabel*>(view.get()))
            panelTexts.push_back(label->text());
    // Asserted before indexing: the second label is the title and the third is the number.
    ASSERT_GE(panelTexts.size(), 3u);
    EXPECT_EQ(panelTexts[1], "客户电话：");
    EXPECT_EQ(panelTexts[2], "13800000000");
}

}  // namespace
