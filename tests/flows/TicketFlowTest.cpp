// The ticket tab as a person uses it on the second launch of a device that holds sample
// tickets: it counts them, the vendor collects the usable one with the shop's password,
// a pull moves it to the expired and used list, where it is consumed and then deleted.
#include "src/catalogue/MyTicketViewController.h"
#include "src/catalogue/UnUsableTicketViewController.h"
#include "src/catalogue/UsableTicketViewController.h"
#include "src/ui/BackButton.h"
#include "src/ui/DefaultCell.h"

#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UINavigationController.h"
#include "tests/flows/StartupFixture.h"

namespace {

class TicketFlowTest : public StartupFixture {
protected:
    // The second launch of the sample device "demo-imei-0001" (usable 201 of 青城百货,
    // expired 202, fetched "203"), on the ticket tab.
    UINavigationController& openTicketTab()
    {
        launchAgain("demo-imei-0001");
        return *selectTabOf<MyTicketViewController>();
    }

    template <class Screen>
    Screen* topScreen(UINavigationController& navigation)
    {
        return dynamic_cast<Screen*>(navigation.topViewController());
    }

    std::shared_ptr<DefaultCell> cell(BaseViewController& screen, long row)
    {
        window().layoutIfNeeded();
        return std::dynamic_pointer_cast<DefaultCell>(screen.tableView()->cellForRowAtIndexPath({0, row}));
    }

    void tapView(UIView& view)
    {
        window().layoutIfNeeded();
        const CGRect frame = window().convertRectFromView(view.bounds(), &view);
        tap(CGPointMake(frame.midX(), frame.midY()));
    }

    // Types the password into the newest alert and confirms.
    void typePasswordAndConfirm(const std::string& password)
    {
        ASSERT_TRUE(platform::Keyboard::shared().typeText(password));
        ASSERT_TRUE(UIAlertView::topAlert()->pressButtonWithTitle("确定"));
        loop().runUntilIdle();
    }

    Json prize(const Json& id)
    {
        for (const Json& p : backend.demo().prizes())
            if (p["id"] == id)
                return p;
        return nullptr;
    }
};

TEST_F(TicketFlowTest, CollectAtTheVendorThenConsumeAndDeleteFromTheUsedList)
{
    UINavigationController& navigation = openTicketTab();
    auto* tab = topScreen<MyTicketViewController>(navigation);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(cell(*tab, 0)->secondLabel()->text(), "1张");
    EXPECT_EQ(cell(*tab, 1)->secondLabel()->text(), "2张");

    // The usable list, without the tab bar.
    tapView(*cell(*tab, 0));
    auto* usable = topScreen<UsableTicketViewController>(navigation);
    ASSERT_NE(usable, nullptr);
    EXPECT_TRUE(delegate->customTBC()->tabBar().isHidden());
    ASSERT_EQ(usable->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(cell(*usable, 0)->firstLabel()->text(), "竹纤维毛巾\n青城百货");

    // A wrong password keeps the ticket; the shop's password collects it.
    tapView(*cell(*usable, 0)->firstButton());
    typePasswordAndConfirm("1234");
    EXPECT_EQ(usable->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(prize(201)["status"], 0);
    advance(1.5);
    tapView(*cell(*usable, 0)->firstButton());
    typePasswordAndConfirm("8888");
    EXPECT_EQ(usable->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(prize(201)["status"], 1);

    // Back on the tab, which learns of it with the next pull.
    tapView(*usable->backBtn());
    advance(1);
    ASSERT_EQ(topScreen<MyTicketViewController>(navigation), tab);
    EXPECT_FALSE(delegate->customTBC()->tabBar().isHidden());
    EXPECT_EQ(cell(*tab, 0)->secondLabel()->text(), "1张");
    platform::dragFrom(window(), CGPointMake(187, 200), CGPointMake(187, 420), 20);
    loop().runUntilIdle();
    EXPECT_EQ(cell(*tab, 0)->secondLabel()->text(), "0张");
    EXPECT_EQ(cell(*tab, 1)->secondLabel()->text(), "3张");

    // Consumed with the shop's password, then deleted.
    tapView(*cell(*tab, 1));
    auto* used = topScreen<UnUsableTicketViewController>(navigation);
    ASSERT_NE(used, nullptr);
    ASSERT_EQ(used->tableView()->numberOfRowsInSection(0), 3);
    const long row = 2;  // newest first: "203", 202, 201
    EXPECT_EQ(cell(*used, row)->firstLabel()->text(), "竹纤维毛巾\n青城百货");
    ASSERT_FALSE(cell(*used, row)->secondButton()->isHidden());
    tapView(*cell(*used, row)->secondButton());
    EXPECT_EQ(UIAlertView::topAlert()->title(), "消费电子券");
    typePasswordAndConfirm("8888");
    EXPECT_EQ(prize(201)["buyStatus"], 1);
    EXPECT_TRUE(cell(*used, row)->secondButton()->isHidden());

    tapView(*cell(*used, row)->firstButton());
    EXPECT_EQ(UIAlertView::topAlert()->message(), "确定删除？");
    ASSERT_TRUE(UIAlertView::topAlert()->pressButtonWithTitle("确定"));
    loop().runUntilIdle();
    EXPECT_EQ(backend.lastRequestTo("prize/delete")->target, "/api/v1/prize/delete?id=201");
    EXPECT_EQ(prize(201)["status"], -2);
    EXPECT_EQ(used->tableView()->numberOfRowsInSection(0), 2);
}

}  // namespace
