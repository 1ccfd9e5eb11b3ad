// The telephone and e-mail forms: their titles, the field and button, the empty-field
// tip, the text sent unchanged, and what each kind of answer does: a saved change tells
// the account screen and leaves a second later (only while the form is still in the
// stack), a refusal shows the server's reason, anything else changes nothing.
#include "src/account/TieMailboxViewController.h"
#include "src/account/TiePhoneViewController.h"
#include "src/core/Keys.h"
#include "src/ui/LoginTextField.h"

#include "platform/graphics/UIImage.h"
#include "platform/uikit/UIButton.h"
#include "tests/app_account/AccountScreenFixture.h"

#include <functional>

namespace {

// One of the two forms, made as the account screen makes it.
struct Form {
    const char* name;
    // The factory builds the form with the value already bound, as the account screen would. An
    // empty string means nothing is bound.
    std::function<std::shared_ptr<TieValueViewController>(const std::string& bound)> make;
    const char* bindTitle;
    const char* changeTitle;
    const char* placeholder;
    const char* icon;
    // The tag under which the form's text field can be found in its view.
    long tag;
    const char* emptyTip;
    // The name of the single parameter that the form sends to "user/update".
    const char* key;
    const char* successTip;
};

// Each test walks both entries, so one body covers the telephone form and the e-mail form alike.
const Form kForms[] = {
    {"telephone",
        [](const std::string& bound) {
            auto screen = TiePhoneViewController::create();
            screen->setPhoneNum(bound);
            // The form is cast to the shared base so that the tests can drive both forms through
            // field() and confirmButton().
            return std::static_pointer_cast<TieValueViewController>(screen);
        },
        "绑定手机", "更改手机", "请输入手机号", "phoneIcon", -100, "请输入手机号", "telephone", "手机号更改成功"},
    {"e-mail",
        [](const std::string& bound) {
            auto screen = TieMailboxViewController::create();
            screen->setMailAdress(bound);
            return std::static_pointer_cast<TieValueViewController>(screen);
        },
        "绑定邮箱", "更改邮箱", "邮箱地址", "mailIcon", -101, "请输入邮箱地址", "email", "邮箱更改成功"},
};

class TieScreensTest : public AccountScreenFixture {
protected:
    void SetUp() override
    {
        AccountScreenFixture::SetUp();
        // Every test starts logged in, because the forms change an existing account.
        logIn("demo", "123456");
    }

    // The form pushed over the root, `typed` in its field, its button tapped.
    std::shared_ptr<TieValueViewController> confirm(const Form& form, const std::string& typed)
    {
        // The form is always made with nothing bound, so it shows its bind title.
        auto screen = push(form.make(""));
        screen->field()->setText(typed);
        tap(*screen->confirmButton());
        return screen;
    }
};

TEST_F(TieScreensTest, TieTitleFollowsTheValueHandedOverAndTheFieldStartsEmpty)
{
    for (const Form& form : kForms) {
        // A lone space counts as a bound value: only the empty string gives the bind title, and "
        // " gives the change title.
        for (const std::string bound : {"", "13800000001", " "}) {
            auto screen = push(form.make(bound));
            EXPECT_EQ(screen->topTitleLabel()->text(), bound.empty() ? form.bindTitle : form.changeTitle)
                << form.name << " [" << bound << "]";
            EXPECT_EQ(screen->field()->text(), "") << form.name;
            // Popping back to the root after each case means that every push starts from a
            // one-screen stack.
            navigation->popToRootViewControllerAnimated(false);
            runUntilIdle();
        }
    }
}

TEST_F(TieScreensTest, TieFormHasItsFieldAndButtonWhereTheyBelong)
{
    for (const Form& form : kForms) {
        auto screen = push(form.make(""));
        auto field = screen->field();
        // The view found by the form's tag is the very object that field() returns.
        EXPECT_EQ(screen->view()->viewWithTag(form.tag), field.get()) << form.name;
        EXPECT_EQ(field->frame(), CGRectMake(17, 83, 341, 35)) << form.name;
        EXPECT_EQ(field->placeholder(), form.placeholder) << form.name;
        EXPECT_FALSE(field->isSecureTextEntry()) << form.name;
        EXPECT_EQ(field->layer().cornerRadius, 10) << form.name;
        EXPECT_EQ(field->leftViewMode(), UITextFieldViewMode::Always) << form.name;
        auto icon = std::dynamic_pointer_cast<UIImageView>(field->leftView());
        ASSERT_NE(icon, nullptr) << form.name;
        EXPECT_EQ(icon->image(), UIImage::imageNamed(form.icon)) << form.name;
        // The icon image must also exist, so that two missing images cannot pass the equality
        // check as two null pointers.
        EXPECT_NE(icon->image(), nullptr) << form.name;
        EXPECT_EQ(screen->confirmButton()->frame(), CGRectMake(17, 148, 341, 66)) << form.name;
        EXPECT_EQ(screen->confirmButton()->currentImage(), UIImage::imageNamed("confirmBtn")) << form.name;
        EXPECT_NE(screen->confirmButton()->currentImage(), nullptr) << form.name;
        // The background is a grey of 238/255.
        EXPECT_EQ(screen->view()->backgroundColor(), UIColor::white(238.0 / 255)) << form.name;
        navigation->popToRootViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(TieScreensTest, TieEmptyFieldAsksForTheValueAndSendsNothing)
{
    for (const Form& form : kForms) {
        confirm(form, "");
        EXPECT_EQ(tips(), std::vector<std::string>{form.emptyTip}) << form.name;
        EXPECT_TRUE(backend.requestsTo("user/update").empty()) << form.name;
        // The tip stays for one second and then fades, so this advance goes just past its removal.
        advance(1.0 + ProgressHUD::fadeDuration);
        EXPECT_TRUE(tips().empty()) << form.name;
        navigation->popToRootViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(TieScreensTest, TieSendsWhatWasTypedUnchanged)
{
    for (const Form& form : kForms) {
        // Spaces, text that is no number and a missing "@" are all sent, which shows the form
        // neither trims nor validates the text.
        for (const std::string typed : {"   ", "not a number", "no-at-sign", " a@b.cn "}) {
            // The requests are cleared so that lastRequestTo can only find the request from this
            // iteration.
            backend.clearRequests();
            confirm(form, typed);
            auto request = backend.lastRequestTo("user/update");
            ASSERT_TRUE(request.has_value()) << form.name << typed;
            EXPECT_EQ(request->parameters, (Json{{form.key, typed}})) << form.name << typed;
            navigation->popToRootViewControllerAnimated(false);
            runUntilIdle();
        }
    }
}

TEST_F(TieScreensTest, TieSavedChangeTellsTheAccountScreenAtOnceAndLeavesASecondLater)
{
    // A message that is an empty string, an empty object and an empty body all count as a saved
    // change.
    const FakeBackend::Reply accepted[] = {FakeBackend::Reply::json({{"message", ""}}),
        FakeBackend::Reply::json(Json::object()), FakeBackend::Reply::empty()};
    for (const Form& form : kForms) {
        for (const auto& reply : accepted) {
            auto posts = countPosts(NotificationName::getUserName);
            backend.scriptOnce("user/update", reply);
            auto screen = confirm(form, "13912345678");
            // The account screen is told once, as soon as the answer comes and before the delayed
            // leave.
            EXPECT_EQ(*posts, 1) << form.name << reply.body;
            EXPECT_EQ(tips(), std::vector<std::string>{form.successTip}) << form.name << reply.body;
            // The form stays on top until the one-second delay ends, and leaving does not post a
            // second time.
            EXPECT_EQ(top(), screen.get()) << form.name << reply.body;
            advance(1.0);
            runUntilIdle();
            EXPECT_EQ(navigation->viewControllers().size(), 1u) << form.name << reply.body;
            EXPECT_EQ(*posts, 1) << form.name << reply.body;
        }
    }
}

TEST_F(TieScreensTest, TieRefusalShowsTheServersReasonAndStays)
{
    for (const Form& form : kForms) {
        auto posts = countPosts(NotificationName::getUserName);
        // The server's message is shown word for word as the tip.
        backend.scriptOnce("user/update", FakeBackend::Reply::message("该号码已被其他账号绑定"));
        auto screen = confirm(form, "13912345678");
        EXPECT_EQ(tips(), std::vector<std::string>{"该号码已被其他账号绑定"}) << form.name;
        // Three seconds is well past the one-second leave of a saved change, yet the form stays
        // and posts nothing.
        advance(3);
        runUntilIdle();
        EXPECT_EQ(top(), screen.get()) << form.name;
        EXPECT_EQ(*posts, 0) << form.name;
        navigation->popToRootViewControllerAnimated(false);
        runUntilIdle();
    }
}

// An answer held past the time-out holds up the requests after it, so it comes last.
TEST_F(TieScreensTest, TieAnswerThatSaysNeitherChangesNothing)
{
    // An empty body is the saved change.
    const BadAnswers replies = without(badAnswersThenTimeOut({
                                           {"an array", FakeBackend::Reply::json(Json::array({"message"}))},
                                           {"a number for the message", FakeBackend::Reply::json({{"message", 5}})},
                                           {"message null", FakeBackend::Reply::json({{"message", nullptr}})},
                                           {"status 404", FakeBackend::Reply::withStatus(404)},
                                       }),
        "an empty body");
    // Each unusable reply is tried against both forms. A reply held until a time-out is last in
    // the list, so it cannot hold up the others.
    for (const auto& [what, reply] : replies) {
        for (const Form& form : kForms) {
            auto posts = countPosts(NotificationName::getUserName);
            backend.scriptOnce("user/update", reply);
            auto screen = push(form.make(""));
            screen->field()->setText("13912345678");
            // The button is pressed and then settle(reply) runs the scripted reply, including any
            // time-out wait.
            press(*screen->confirmButton());
            settle(reply);
            EXPECT_TRUE(tips().empty()) << form.name << what;
            advance(2);
            runUntilIdle();
            EXPECT_EQ(top(), screen.get()) << form.name << what;
            // A reply that is neither a saved change nor a refusal keeps the typed text in the
            // field.
            EXPECT_EQ(screen->field()->text(), "13912345678") << form.name;
            EXPECT_EQ(*posts, 0) << form.name << what;
            navigation->popToRootViewControllerAnimated(false);
            runUntilIdle();
        }
    }
}

// Within the second after a saved change the user may go back and open the other form,
// or another screen may open over the form: the delayed leave never takes away the
// screen the user is looking at, nor the root once the form left every stack.
TEST_F(TieScreensTest, TieLeavesOnlyWhileItIsStillInTheStack)
{
    // The phone form is saved and then popped right away, and the mail form is pushed in its
    // place. After the second, the stack is still root plus mail, so the phone form's delayed
    // leave did not pop the mail form.
    auto phone = confirm(kForms[0], "13912345678");
    navigation->popViewControllerAnimated(false);
    auto mail = push(kForms[1].make(""));
    advance(1.0);
    runUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(top(), mail.get());

    mail->field()->setText("a@b.cn");
    tap(*mail->confirmButton());
    // The stack is root, mail and cover, three screens. After the second it holds two, and the
    // cover is still on top, so the mail form was taken out from under the cover.
    auto cover = push(UIViewController::create());
    advance(1.0);
    runUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(top(), cover.get());

    phone = push(kForms[0].make(""));
    phone->field()->setText("13912345678");
    tap(*phone->confirmButton());
    // Here the form leaves the stack before its delay ends, and the test drops its own reference
    // to it.
    navigation->popToRootViewControllerAnimated(false);
    runUntilIdle();
    std::weak_ptr<TieValueViewController> gone = phone;
    phone.reset();
    advance(1.0);
    runUntilIdle();
    // Only the root remains, and the form has been freed. The pending leave neither popped the
    // root nor kept the form alive.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(gone.expired());
}

}  // namespace
