/*
 * Tests WindowInput, which turns desktop pointer, wheel, text and key events, each with its own
 * timestamp, into taps, drags, scrolls, map zooms, typing and navigation. SetUp wraps the
 * fixture's clock in an InputClock and gives it to both the run loop and WindowInput, so gesture
 * speeds come from event times rather than handling times. Each test adds views under a fresh root
 * view controller, feeds events at screen points and checks the outcome. runUntilIdle lets pushes,
 * pops and scrolling settle. The last test covers windowKeyFor, which maps SDL keycodes to
 * WindowKey.
 */
#include "platform/host/WindowInput.h"
#include "platform/host/InputClock.h"
#include "platform/host/SdlWindow.h"
#include "platform/services/MapView.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "tests/support/WindowFixture.h"

#include <SDL2/SDL_keycode.h>

using namespace platform;

class WindowInputTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The loop and the input share this one clock; the drag test checks that it reads the
        // fixture clock again once the events are handled.
        inputClock = std::make_shared<InputClock>(clock);
        loop().setClock(inputClock);
        input = std::make_unique<WindowInput>(inputClock.get());
        window->setRootViewController(UIViewController::create());
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        // input is destroyed first, while the window and the loop it acts on still exist.
        input.reset();
        WindowFixture::TearDown();
    }

    std::shared_ptr<UIScrollView> addScrollView(CGRect frame, CGSize content)
    {
        auto scroll = UIScrollView::create(frame);
        scroll->setContentSize(content);
        window->rootViewController()->view()->addSubview(scroll);
        return scroll;
    }

    std::shared_ptr<InputClock> inputClock;
    std::unique_ptr<WindowInput> input;
};

TEST_F(WindowInputTest, AClickTapsWhatIsUnderThePointer)
{
    auto button = UIButton::create(CGRectMake(100, 100, 80, 40), UIButtonType::Custom);
    int taps = 0;
    button->addTarget([&](UIControl*) { ++taps; }, UIControlEventTouchUpInside);
    window->rootViewController()->view()->addSubview(button);
    const double t = clock->now();

    // The release lands one point away 0.1 s later, and it still counts as a tap.
    input->press({120, 110}, t);
    EXPECT_TRUE(input->fingerDown());
    input->release({121, 111}, t + 0.1);
    EXPECT_FALSE(input->fingerDown());
    EXPECT_EQ(taps, 1);

    // The point is outside the button's frame of 100..180 by 100..140, so the tap count stays at
    // 1.
    input->press({20, 20}, t + 1);  // beside the button
    input->release({20, 20}, t + 1.1);
    EXPECT_EQ(taps, 1);
}

TEST_F(WindowInputTest, ADragMovesTheContentWithTheFingerAtTheSpeedItMoved)
{
    auto scroll = addScrollView(CGRectMake(0, 0, 375, 667), CGSizeMake(375, 2000));
    // The events happened a second before they are handled (a frame was drawing): the
    // speed comes from their own moments, 20 points each hundredth of a second.
    const double t = clock->now() - 1;
    input->press({187, 500}, t);
    for (int i = 1; i <= 5; ++i)
        input->move({187, 500 - 20.0 * i}, t + 0.01 * i);
    // Worked: each move covers 20 points in 0.01 s, which is -2000 points a second. The release at
    // 400 repeats the last move's point, so that move's speed is kept. The finger travelled 500 -
    // 400 = 100 points, the offset checked after the loop settles.
    input->release({187, 400}, t + 0.08);
    EXPECT_NEAR(scroll->panGestureRecognizer()->velocityInView(nullptr).y, -2000, 0.01)
        << "lifted where it last moved: the speed of that move";
    runUntilIdle();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 100);
    EXPECT_EQ(inputClock->now(), clock->now()) << "the clock reads the real time again";

    // Once the finger is up, a move is only a hover and drags nothing.
    input->move({187, 300}, t + 0.06);  // the button is up: nothing drags
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 100);
}

TEST_F(WindowInputTest, TheWheelScrollsTheInnermostViewThatCanMoveThatWayAsFarAsItsContentGoes)
{
    auto page = addScrollView(CGRectMake(0, 0, 375, 600), CGSizeMake(375, 1000));
    auto strip = UIScrollView::create(CGRectMake(0, 100, 375, 100));  // scrolls sideways only
    strip->setContentSize(CGSizeMake(1000, 100));
    page->addSubview(strip);
    const double t = clock->now();

    // The strip under y 150 scrolls only sideways, so the vertical delta goes to the page around
    // it.
    input->wheel({187, 150}, {0, 120}, t);
    EXPECT_DOUBLE_EQ(page->contentOffset().y, 120) << "the strip cannot move up or down";
    // The page has scrolled 120, which puts the strip's 100..200 at -20..80 on screen, so y 30 is
    // over it.
    input->wheel({187, 30}, {80, 0}, t);  // over the strip, where it lies now
    EXPECT_DOUBLE_EQ(strip->contentOffset().x, 80);
    // The offset is clamped to the content height minus the frame height: 1000 - 600 = 400.
    input->wheel({187, 400}, {0, 5000}, t);
    EXPECT_DOUBLE_EQ(page->contentOffset().y, 400) << "no further than the content's end";
    input->wheel({187, 400}, {0, -5000}, t);
    EXPECT_DOUBLE_EQ(page->contentOffset().y, 0);
    // The page covers y 0..600, so y 640 has no scroll view under it and nothing moves.
    input->wheel({187, 640}, {0, 120}, t);  // below the page: no scroll view there
    EXPECT_DOUBLE_EQ(page->contentOffset().y, 0);
}

// Over a map, which has nothing to scroll, the wheel zooms about the pointer: a notch down
// widens the span by half a step, the place under the pointer stays under it.
TEST_F(WindowInputTest, TheWheelOverAMapZoomsItAboutThePointer)
{
    auto map = MapView::create(CGRectMake(0, 64, 375, 603));
    map->setRegion({{40, 110}, {1, 1}});
    window->rootViewController()->view()->addSubview(map);
    const double t = clock->now();
    const CGPoint pointer{300, 200};
    // The coordinate under the pointer is taken before the zoom, to check afterwards that it is
    // still under the pointer.
    const CLLocationCoordinate2D under = map->convertPointToCoordinateFromView(pointer, nullptr);

    // Each notch scales the span by the square root of 2: two notches down take 1 to 2. Four
    // notches up then take 2 to 2 / 4 = 0.5.
    input->wheel(pointer, {0, 2 * WindowInput::wheelStep}, t);
    EXPECT_NEAR(map->region().span.latitudeDelta, 2, 1e-9) << "two notches down: twice as wide";
    const CGPoint after = map->convertCoordinateToPointToView(under, nullptr);
    EXPECT_NEAR(after.x, pointer.x, 1e-6);
    EXPECT_NEAR(after.y, pointer.y, 1e-6);
    input->wheel(pointer, {0, -4 * WindowInput::wheelStep}, t);
    EXPECT_NEAR(map->region().span.latitudeDelta, 0.5, 1e-9);
    input->wheel(pointer, {40, 0}, t);  // sideways: the map stays
    EXPECT_NEAR(map->region().span.latitudeDelta, 0.5, 1e-9);
}

TEST_F(WindowInputTest, KeysTypeIntoTheFocusedFieldAndReturnAndEscapeActAsThePhonesOwn)
{
    auto field = UITextField::create(CGRectMake(20, 100, 300, 40));
    int returns = 0;
    field->addTarget([&](UIControl*) { ++returns; }, UIControlEventEditingDidEndOnExit);
    window->rootViewController()->view()->addSubview(field);
    const double t = clock->now();
    // wantsText is static and stays false until a text field has the focus.
    EXPECT_FALSE(WindowInput::wantsText());
    input->text("ignored", t);  // no field has the focus
    EXPECT_EQ(field->text(), "");

    input->press({100, 120}, t);
    input->release({100, 120}, t);
    EXPECT_TRUE(WindowInput::wantsText());
    input->text("北京", t);
    input->text("a", t);
    // Backspace removes the last character typed, "a", and leaves the two-character text before it
    // whole.
    input->key(WindowKey::Backspace, t);
    EXPECT_EQ(field->text(), "北京");
    // Return raises the field's EditingDidEndOnExit event.
    input->key(WindowKey::Return, t);
    EXPECT_EQ(returns, 1);

    auto first = UIViewController::create();
    auto navigation = UINavigationController::create(first);
    window->setRootViewController(navigation);
    navigation->pushViewController(UIViewController::create(), false);
    // The push is allowed to finish before Escape, and the pop after it, since the top controller
    // is checked only once the loop has settled.
    runUntilIdle();
    input->key(WindowKey::Escape, t);
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), first.get());
}

// The keyboard's picture covers the bottom of the screen while a field has the focus: a
// click or the wheel there reaches nothing below it, as on the phone; above it, as before.
TEST_F(WindowInputTest, TheShownKeyboardTakesTheClicksOnIt)
{
    auto field = UITextField::create(CGRectMake(20, 100, 300, 40));
    auto button = UIButton::create(CGRectMake(0, 560, 180, 60), UIButtonType::Custom);
    int taps = 0;
    button->addTarget([&](UIControl*) { ++taps; }, UIControlEventTouchUpInside);
    window->rootViewController()->view()->addSubview(button);
    // This scroll view reaches down into the keyboard's area, so the wheel below is aimed at a
    // point where both overlap.
    auto scroll = addScrollView(CGRectMake(200, 460, 175, 207), CGSizeMake(175, 2000));
    window->rootViewController()->view()->addSubview(field);
    const double t = clock->now();

    input->press({100, 120}, t);
    input->release({100, 120}, t);
    ASSERT_TRUE(Keyboard::shared().isShown());
    const CGPoint onKeyboard{90, 600};
    ASSERT_TRUE(Keyboard::shared().shownFrame().contains(onKeyboard));
    // A press on the keyboard starts no touch, so no finger is down.
    input->press(onKeyboard, t + 1);
    EXPECT_FALSE(input->fingerDown());
    input->release(onKeyboard, t + 1.1);
    // The point (280, 600) lies over the scroll view but also on the keyboard, so nothing scrolls.
    input->wheel({280, 600}, {0, 120}, t + 2);
    EXPECT_EQ(taps, 0);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
    EXPECT_TRUE(Keyboard::shared().isShown()) << "the field keeps the focus";

    // With the keyboard hidden, the same point reaches the button and taps it.
    field->resignFirstResponder();
    ASSERT_FALSE(Keyboard::shared().isShown());
    input->press(onKeyboard, t + 3);
    input->release(onKeyboard, t + 3.1);
    EXPECT_EQ(taps, 1);
}

// Escape never leaves a person stuck nor throws away what the screen holds: it cancels a
// shown alert, else puts the keyboard away (the screen and its typing stay), and only
// then goes back.
TEST_F(WindowInputTest, EscapeCancelsTheAlertThenPutsTheKeyboardAwayThenGoesBack)
{
    auto first = UIViewController::create();
    auto navigation = UINavigationController::create(first);
    window->setRootViewController(navigation);
    auto form = UIViewController::create();
    navigation->pushViewController(form, false);
    runUntilIdle();
    auto field = UITextField::create(CGRectMake(20, 100, 300, 40));
    form->view()->addSubview(field);
    const double t = clock->now();
    input->press({100, 120}, t);
    input->release({100, 120}, t);
    input->text("138", t);
    auto alert = UIAlertView::create(
        "领取电子券", std::nullopt, std::weak_ptr<UIAlertViewDelegate>(), "取消", std::vector<std::string>{"确定"});
    alert->setAlertViewStyle(UIAlertViewStyle::SecureTextInput);
    alert->show();
    // The alert's secure field takes the focus from the form's field.
    ASSERT_TRUE(alert->textFieldAtIndex(0)->isFirstResponder());

    // The first Escape cancels only the alert; the navigation stack is untouched.
    input->key(WindowKey::Escape, t);
    EXPECT_FALSE(alert->isVisible());
    EXPECT_EQ(navigation->topViewController(), form.get());
    // The alert took the focus, so the field is focused again before the keyboard step.
    field->becomeFirstResponder();
    ASSERT_TRUE(Keyboard::shared().isShown());

    // The second Escape hides the keyboard but keeps the typed text. Even after the loop runs, no
    // controller is popped.
    input->key(WindowKey::Escape, t);
    EXPECT_FALSE(Keyboard::shared().isShown());
    EXPECT_EQ(field->text(), "138");
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), form.get());

    // Only the third Escape, with no alert and no keyboard, goes back.
    input->key(WindowKey::Escape, t);
    runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), first.get());
}

TEST(WindowKeysTest, KeysOfTheDesktopAreThePhonesReturnBackAndDelete)
{
    // Return and keypad Enter both map to Return, the back key maps to Escape, and any other key
    // maps to Other.
    const std::pair<SDL_Keycode, WindowKey> cases[] = {
        {SDLK_RETURN, WindowKey::Return},
        {SDLK_KP_ENTER, WindowKey::Return},
        {SDLK_ESCAPE, WindowKey::Escape},
        {SDLK_AC_BACK, WindowKey::Escape},
        {SDLK_BACKSPACE, WindowKey::Backspace},
        {SDLK_a, WindowKey::Other},
        {SDLK_F1, WindowKey::Other},
    };
    for (const auto& [keycode, key] : cases)
        EXPECT_EQ(windowKeyFor(keycode), key) << keycode;
}
