// The ticket tab as a person uses it on the second launch of a device that holds sample
// tickets: it counts them, the vendor collects the usable one with the shop's password,
// which moves it to the expired and used list, where it is consumed and then deleted; the
// tab's counts follow every such action.
#include "src/catalogue/tickets/MyTicketViewController.h"
#include "src/catalogue/tickets/TicketListViewController.h"
#include "src/catalogue/tickets/UnUsableTicketViewController.h"
#include "src/catalogue/tickets/UsableTicketViewController.h"
#include "src/ui/BackButton.h"
#include "src/ui/DefaultCell.h"

#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UINavigationController.h"
#include "tests/flows/StartupFixture.h"

#include <functional>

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

    // The row of the ticket `id` in a list; -1 when the list does not hold it.
    static long rowOf(const TicketListViewController& list, const Json& id)
    {
        const Json& tickets = list.dataArray();
        for (std::size_t row = 0; tickets.is_array() && row < tickets.size(); ++row)
            if (tickets[row]["id"] == id)
                return long(row);
        return -1;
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

    // Back on the tab, which already counts it; a pull changes nothing.
    tapView(*usable->backBtn());
    advance(1);
    ASSERT_EQ(topScreen<MyTicketViewController>(navigation), tab);
    EXPECT_FALSE(delegate->customTBC()->tabBar().isHidden());
    EXPECT_EQ(cell(*tab, 0)->secondLabel()->text(), "0张");
    EXPECT_EQ(cell(*tab, 1)->secondLabel()->text(), "3张");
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

// Each action a list screen's server confirms leaves the tab holding what the list now
// holds: its badges count the lists and a count row opens a list of that many tickets
// (an empty one opens nothing).
TEST_F(TicketFlowTest, TheTabCountsWhatTheListsHoldAfterEveryConfirmedAction)
{
    UINavigationController& navigation = openTicketTab();
    auto* tab = topScreen<MyTicketViewController>(navigation);
    ASSERT_NE(tab, nullptr);

    struct Step {
        const char* what;
        long menuRow;  // 0: the usable list, 1: the expired and used list
        std::function<void(TicketListViewController&)> act;
        const char* usableBadge;
        const char* usedBadge;
    };
    const Step steps[] = {
        {"collect 201 with the shop's password", 0,
            [&](TicketListViewController& list) {
                const long row = rowOf(list, 201);
                ASSERT_GE(row, 0);
                tapView(*cell(list, row)->firstButton());
                typePasswordAndConfirm("8888");
            },
            "0张", "3张"},
        {"consume 201 (the counts stay, the tab's copy changes)", 1,
            [&](TicketListViewController& list) {
                const long row = rowOf(list, 201);
                ASSERT_GE(row, 0);
                tapView(*cell(list, row)->secondButton());
                typePasswordAndConfirm("8888");
            },
            "0张", "3张"},
        {"delete 202", 1,
            [&](TicketListViewController& list) {
                const long row = rowOf(list, 202);
                ASSERT_GE(row, 0);
                tapView(*cell(list, row)->firstButton());
                ASSERT_TRUE(UIAlertView::topAlert()->pressButtonWithTitle("确定"));
                loop().runUntilIdle();
            },
            "0张", "2张"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        tapView(*cell(*tab, step.menuRow));
        auto* list = dynamic_cast<TicketListViewController*>(navigation.topViewController());
        ASSERT_NE(list, nullptr);
        step.act(*list);
        const Json shown = list->dataArray();
        tapView(*list->backBtn());
        advance(1);
        loop().runUntilIdle();
        ASSERT_EQ(topScreen<MyTicketViewController>(navigation), tab);
        EXPECT_EQ(cell(*tab, 0)->secondLabel()->text(), step.usableBadge);
        EXPECT_EQ(cell(*tab, 1)->secondLabel()->text(), step.usedBadge);
        EXPECT_EQ(step.menuRow == 0 ? tab->usableArray() : tab->unUsableArray(), shown);

        // The count rows open what they count.
        for (long row : {0L, 1L}) {
            const std::size_t count = (row == 0 ? tab->usableArray() : tab->unUsableArray()).size();
            tapView(*cell(*tab, row));
            auto* opened = dynamic_cast<TicketListViewController*>(navigation.topViewController());
            if (count == 0) {
                EXPECT_EQ(opened, nullptr) << row;
                continue;
            }
            ASSERT_NE(opened, nullptr) << row;
            EXPECT_EQ(opened->tableView()->numberOfRowsInSection(0), long(count)) << row;
            tapView(*opened->backBtn());
            advance(1);
            loop().runUntilIdle();
        }
    }
}

}  // namespace
