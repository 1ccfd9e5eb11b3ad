/*
 * Tests OutsidePrompts, which queues hand-overs to outside apps and dialled numbers as prompts,
 * once it exists, and turns each into a title, request lines and buttons. Answering the current
 * prompt sends the matching HandOverAnswer back through the hand-over's callback, and the next
 * queued prompt becomes current. Hand-overs already answered another way never become prompts. The
 * layout helpers place a prompt's lines and buttons in a box and pick a button from a click point
 * or a key. The fixture resets OutsideApps's static state before and after each test.
 */
#include "platform/host/WindowPrompt.h"
#include "platform/host/OutsidePrompts.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/Telephone.h"
#include "tests/support/PlatformTest.h"

#include <gmock/gmock.h>

using namespace platform;
using testing::ElementsAre;

class WindowPromptTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        OutsideApps::reset();
    }
    void TearDown() override
    {
        OutsideApps::reset();
        PlatformTest::TearDown();
    }

    // A hand-over as a facility makes it; the answer it gets back is kept.
    void handOver(OutsideApp app, const std::string& kind, Json request)
    {
        // The answer arrives through the callback and is only appended here; tests call
        // runUntilIdle before reading answers.
        OutsideApps::handOver(
            app, kind, std::move(request), [this](HandOverAnswer answer) { answers.push_back(answer); });
    }

    std::vector<HandOverAnswer> answers;
};

TEST_F(WindowPromptTest, AHandOverIsAskedWithWhatWasSentAndTheButtonAnswersIt)
{
    OutsidePrompts prompts;
    EXPECT_EQ(prompts.current(), std::nullopt);
    handOver(OutsideApp::WeChat, "share", Json{{"title", "五折券"}, {"scene", 1}});
    handOver(OutsideApp::QQ, "authorize", Json{{"appId", "1104"}});

    auto first = prompts.current();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->title, "wechat: share");
    // Each request field becomes a "key: value" line, in the order the request gave them.
    EXPECT_THAT(first->lines, ElementsAre("title: 五折券", "scene: 1"));
    EXPECT_THAT(first->buttons, ElementsAre(PromptButton::Ok, PromptButton::Cancel, PromptButton::Fail));

    // The answer goes to the first queued hand-over, and the second one becomes current.
    prompts.answer(PromptButton::Cancel);
    EXPECT_EQ(prompts.current()->title, "qq: authorize") << "then the next one";
    prompts.answer(PromptButton::Fail);
    EXPECT_EQ(prompts.current(), std::nullopt);
    runUntilIdle();
    // The answers arrive only once the loop runs, in the order the prompts were answered.
    EXPECT_THAT(answers, ElementsAre(HandOverAnswer::Cancel, HandOverAnswer::Fail));
}

TEST_F(WindowPromptTest, HandOversAnsweredByOtherMeansAreNotAsked)
{
    OutsidePrompts prompts;
    handOver(OutsideApp::SMS, "sms", Json{{"body", "hello"}});
    // The pending hand-over is answered directly, so it never becomes a prompt.
    OutsideApps::answer(HandOverAnswer::Ok);  // a script's "share ok"
    // From here on, hand-overs are answered at once, so the later one is never queued either.
    OutsideApps::setAutoAnswer(HandOverAnswer::Ok);
    handOver(OutsideApp::Weibo, "share", Json{{"text", "hi"}});
    EXPECT_EQ(prompts.current(), std::nullopt);
}

TEST_F(WindowPromptTest, ANumberDialledIsShownOnceWithOneButton)
{
    Telephone::dial("tel:110");  // before the window: not asked about
    OutsidePrompts prompts;
    Telephone::dial("tel://400-800-1234");
    auto prompt = prompts.current();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->title, "phone: dial");
    EXPECT_THAT(prompt->lines, ElementsAre("number: 400-800-1234"));
    EXPECT_THAT(prompt->buttons, ElementsAre(PromptButton::Ok));
    prompts.answer(PromptButton::Ok);
    EXPECT_EQ(prompts.current(), std::nullopt);
}

TEST_F(WindowPromptTest, TheButtonsLieInTheBoxAndAClickOrAKeyPicksOne)
{
    // Twelve lines are more than promptMaxLines, so the layout must cut them.
    OutsidePrompt prompt{"wechat: share", std::vector<std::string>(12, "line"),
        {PromptButton::Ok, PromptButton::Cancel, PromptButton::Fail}};
    const CGSize screen{375, 667};
    PromptLayout layout = layoutPrompt(prompt, screen);
    EXPECT_EQ(layout.lines.size(), promptMaxLines) << "a long request is cut";
    ASSERT_EQ(layout.buttons.size(), 3u);
    for (const auto& [button, frame] : layout.buttons) {
        EXPECT_TRUE(layout.box.contains({frame.minX(), frame.minY()}) && frame.maxX() <= layout.box.maxX() &&
            frame.maxY() <= layout.box.maxY());
        // The centre of each button's frame must pick that same button.
        EXPECT_EQ(promptButtonAt(layout, {frame.midX(), frame.midY()}), button);
    }
    // (5, 5) falls outside every button's frame, so no button is picked.
    EXPECT_EQ(promptButtonAt(layout, {5, 5}), std::nullopt);

    struct Case {
        WindowKey key;
        const char* text;
        std::optional<PromptButton> full, single;  // three buttons; only ok
    };
    // With only Ok present, Escape and "f" fall back to Ok. Text that matches no button picks none
    // in either prompt.
    const Case cases[] = {
        {WindowKey::Return, "", PromptButton::Ok, PromptButton::Ok},
        {WindowKey::Escape, "", PromptButton::Cancel, PromptButton::Ok},
        {WindowKey::Other, "f", PromptButton::Fail, PromptButton::Ok},
        {WindowKey::Other, "x", std::nullopt, std::nullopt},
    };
    OutsidePrompt dial{"phone: dial", {"number: 1"}, {PromptButton::Ok}};
    for (const Case& c : cases) {
        EXPECT_EQ(promptButtonForKey(prompt, c.key, c.text), c.full) << c.text;
        EXPECT_EQ(promptButtonForKey(dial, c.key, c.text), c.single) << c.text;
    }
}
