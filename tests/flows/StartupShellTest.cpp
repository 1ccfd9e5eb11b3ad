// The tab bar shell as the second launch shows it: its tabs made from the class names of
// their root screens, each in a navigation controller, with titles and icons; a tab whose
// class does not exist is left out.
#include "platform/uikit/UINavigationController.h"
#include "tests/flows/StartupFixture.h"

namespace {

// Stands for a tab's root screen whose subsystem has not landed in this build.
class StandInTabScreen : public UIViewController {
    MORAVI_CREATE(StandInTabScreen)

protected:
    StandInTabScreen() = default;
};

class StartupShellTest : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        for (const char* name : {"MoraviViewController", "MyTicketViewController", "UnionViewController"})
            if (!ControllerRegistry::shared().contains(name)) {
                ControllerRegistry::shared().add<StandInTabScreen>(name);
                standIns_.push_back(name);
            }
    }
    void TearDown() override
    {
        StartupFixture::TearDown();
        for (const auto& name : standIns_)
            ControllerRegistry::shared().remove(name);
    }

private:
    std::vector<std::string> standIns_;
};

TEST_F(StartupShellTest, SecondLaunchShowsTheThreeTabsWithTheirIconsAndTitles)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(launch());
    auto shell = delegate->customTBC();
    ASSERT_NE(shell, nullptr);
    ASSERT_EQ(shell->viewControllers().size(), 3u);

    const char* titles[] = {"Moravi", "我的券", "Ostrel"};
    const char* icons[] = {"moravi", "wodquan", "ostrel"};
    const char* roots[] = {"MoraviViewController", "MyTicketViewController", "UnionViewController"};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* navigation = dynamic_cast<UINavigationController*>(shell->viewControllers()[i].get());
        ASSERT_NE(navigation, nullptr);
        ASSERT_EQ(navigation->viewControllers().size(), 1u);
        if (dynamic_cast<StandInTabScreen*>(navigation->topViewController()) == nullptr) {
            EXPECT_EQ(navigation->topViewController()->className(), roots[i]);
        }
        const UITabBarItem& item = navigation->tabBarItem();
        EXPECT_EQ(item.title(), titles[i]);
        ASSERT_NE(item.image(), nullptr) << icons[i];
        EXPECT_EQ(item.image()->name(), icons[i]);
        ASSERT_NE(item.selectedImage(), nullptr) << icons[i];
        EXPECT_EQ(item.selectedImage()->name(), std::string(icons[i]) + "_click");
        // Drawn in its own colours, never tinted.
        EXPECT_EQ(item.selectedImage()->renderingMode(), UIImageRenderingMode::AlwaysOriginal);
    }
    EXPECT_EQ(shell->selectedIndex(), 0);
    EXPECT_EQ(shell->tabBar().tintColor(), UIColor::redColor());
    EXPECT_FALSE(shell->tabBar().isTranslucent());
    EXPECT_EQ(shell->delegate().get(), static_cast<UITabBarControllerDelegate*>(shell.get()));

    shell->tapTab(1);
    loop().runUntilIdle();
    EXPECT_EQ(shell->selectedIndex(), 1);
}

// A shell whose table names a class that does not exist.
class ShellWithAMissingClass : public CustomTabBarController {
    MORAVI_CREATE(ShellWithAMissingClass)

protected:
    ShellWithAMissingClass() = default;
    const Json& tabEntries() const override
    {
        static const Json table = Json::array({
            {{"Controller", "MoraviViewController"}, {"Icon", "moravi"}, {"Title", "Moravi"}},
            {{"Controller", "NoSuchViewController"}, {"Icon", "wodquan"}, {"Title", "我的券"}},
            {{"Controller", "UnionViewController"}, {"Icon", "ostrel"}, {"Title", "Ostrel"}},
        });
        return table;
    }
};

TEST_F(StartupShellTest, ATabWhoseClassDoesNotExistIsLeftOut)
{
    auto shell = ShellWithAMissingClass::create();
    shell->view();
    ASSERT_EQ(shell->viewControllers().size(), 2u);
    EXPECT_EQ(shell->viewControllers()[0]->tabBarItem().title(), "Moravi");
    EXPECT_EQ(shell->viewControllers()[1]->tabBarItem().title(), "Ostrel");
}

}  // namespace
