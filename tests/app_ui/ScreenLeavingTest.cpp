// A screen leaving its stack by itself never takes away the screen the user is looking
// at: on top it pops, covered it is taken out from under the cover, gone or the root it
// leaves nothing.
#include "src/ui/ScreenLeaving.h"

#include "platform/uikit/UINavigationController.h"
#include "tests/support/WindowFixture.h"

#include <string>
#include <vector>

namespace {

class ScreenLeavingTest : public WindowFixture {
protected:
    // A stack of screens named by letters, "r" its root; the name of each screen is its title.
    std::shared_ptr<UINavigationController> stackOf(const std::string& names)
    {
        screens.clear();
        for (char name : names) {
            auto screen = UIViewController::create();
            screen->setTitle(std::string(1, name));
            screens.push_back(screen);
        }
        auto navigation = UINavigationController::create(screens.front());
        for (std::size_t i = 1; i < screens.size(); ++i)
            navigation->pushViewController(screens[i], false);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        runUntilIdle();
        return navigation;
    }

    UIViewController& screen(char name)
    {
        for (const auto& s : screens)
            if (s->title() == std::string(1, name))
                return *s;
        static auto outside = UIViewController::create();
        return *outside;
    }

    static std::string namesOf(const UINavigationController& navigation)
    {
        std::string names;
        for (const auto& s : navigation.viewControllers())
            names += s->title();
        return names;
    }

    std::vector<std::shared_ptr<UIViewController>> screens;
};

TEST_F(ScreenLeavingTest, LeavesOnlyItsOwnPlace)
{
    enum class Leave { Pop, PopToRoot };
    struct Case {
        const char* what;
        const char* stack;
        Leave leave;
        char leaving;  // 'x': a screen in no stack
        bool left;
        const char* after;
    };
    const Case cases[] = {
        {"on top", "ras", Leave::Pop, 's', true, "ra"},
        {"covered", "rasc", Leave::Pop, 's', true, "rac"},
        {"covered twice", "rascd", Leave::Pop, 's', true, "racd"},
        {"the root", "ra", Leave::Pop, 'r', false, "ra"},
        {"in no stack", "ra", Leave::Pop, 'x', false, "ra"},
        {"to the root, on top", "ras", Leave::PopToRoot, 's', true, "r"},
        {"to the root, covered", "rasc", Leave::PopToRoot, 's', true, "rc"},
        {"to the root, next to it and covered", "rsc", Leave::PopToRoot, 's', true, "rc"},
        {"to the root from the root", "ra", Leave::PopToRoot, 'r', false, "ra"},
        {"to the root, in no stack", "ra", Leave::PopToRoot, 'x', false, "ra"},
    };
    for (const Case& c : cases) {
        for (bool animated : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (animated ? ", animated" : ""));
            auto navigation = stackOf(c.stack);
            UIViewController& leaving = screen(c.leaving);
            const bool left = c.leave == Leave::Pop ? ScreenLeaving::pop(leaving, animated)
                                                    : ScreenLeaving::popToRoot(leaving, animated);
            runUntilIdle();
            advance(1);
            runUntilIdle();
            EXPECT_EQ(left, c.left);
            EXPECT_EQ(namesOf(*navigation), c.after);
        }
    }
}

TEST_F(ScreenLeavingTest, LeavesLaterByTheSameRuleWhileTheScreenLives)
{
    auto navigation = stackOf("rasc");
    ScreenLeaving::popAfterDelay(screen('s'), 1);
    advance(0.9);
    runUntilIdle();
    EXPECT_EQ(namesOf(*navigation), "rasc");
    advance(0.1);
    runUntilIdle();
    EXPECT_EQ(namesOf(*navigation), "rac");

    // The user went back before the time: nothing more goes.
    navigation = stackOf("ras");
    ScreenLeaving::popAfterDelay(screen('s'), 1);
    navigation->popViewControllerAnimated(false);
    runUntilIdle();
    advance(1);
    runUntilIdle();
    EXPECT_EQ(namesOf(*navigation), "ra");
}

}  // namespace
