// The alliance tab ("Ostrel"): its title bar without a way back, its two groups of three
// rows under grey gaps, and the page each row opens by class name without the tab bar.
#include "src/catalogue/alliance/UnionViewController.h"
#include "src/ui/BackButton.h"

#include "tests/app_ui/BackendScreenFixture.h"

namespace {

// Shows a fresh tab on the fixture's navigation stack in each test. No backend replies are
// scripted, and the first test checks that the tab sends no requests.
class UnionViewControllerTest : public BackendScreenFixture {
protected:
    std::shared_ptr<UnionViewController> showTab()
    {
        auto screen = UnionViewController::create();
        show(screen);
        return screen;
    }
};

struct Row {
    long section, row;
    const char* text;
    const char* image;
    const char* opens;
};
// One entry per menu row, in display order. In section 1 the last two icons are union_5 then
// union_4, out of numeric order.
const Row kRows[] = {
    {0, 0, "我要传播", "union_0", "SpreadViewController"},
    {0, 1, "我要代理", "union_1", "DelegateViewController"},
    {0, 2, "邀请好友", "union_2", "InviteFriendViewController"},
    {1, 0, "Moravi公告", "union_3", "AnnouncementViewController"},
    {1, 1, "使用向导", "union_5", "UseGuideViewController"},
    {1, 2, "联系客服", "union_4", "ContactCustomerViewController"},
};

TEST_F(UnionViewControllerTest, TitleBarHasNoWayBackAndTheMenuFillsTheSpaceBetweenTheBars)
{
    auto screen = showTab();
    EXPECT_EQ(screen->topTitleLabel()->text(), "Ostrel");
    EXPECT_TRUE(screen->backBtn()->isHidden());
    auto table = screen->tableView();
    EXPECT_EQ(table->frame(), CGRectMake(0, 64, 375, 554));
    EXPECT_EQ(table->backgroundColor(), UIColor::white(238.0 / 255));
    ASSERT_EQ(table->numberOfSections(), 2);
    // Each of the two sections has three rows under a 12-point header. That header spans the full
    // 375-point width in the table's grey.
    for (long section : {0L, 1L}) {
        EXPECT_EQ(table->numberOfRowsInSection(section), 3);
        EXPECT_EQ(table->rectForHeaderInSection(section).size.height, 12);
        auto gap = table->headerViewForSection(section);
        ASSERT_NE(gap, nullptr);
        EXPECT_EQ(gap->frame().size.width, 375);
        EXPECT_EQ(gap->backgroundColor(), UIColor::white(238.0 / 255));
    }
    EXPECT_EQ(backend.requests().size(), 0u);  // the tab asks the server nothing
}

TEST_F(UnionViewControllerTest, EachRowShowsItsIconTextAndBottomLine)
{
    auto screen = showTab();
    auto table = screen->tableView();
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(table->rectForRowAtIndexPath({r.section, r.row}).size.height, 40);
        auto cell = cellAt(*table, r.row, r.section);
        ASSERT_NE(cell, nullptr);
        auto icon = cell->firstImageView();
        EXPECT_EQ(icon->displayedImageName(), r.image);
        ASSERT_NE(icon->image(), nullptr);  // in the bundle
        // Icons are shown at their image's own size, 10 points from the left, centred on the
        // 40-point row's midline at 20. The label starts at 44 on the same midline.
        EXPECT_EQ(icon->frame().size, icon->image()->size());
        EXPECT_EQ(icon->frame().origin.x, 10);
        EXPECT_EQ(icon->frame().midY(), 20);
        auto label = cell->firstLabel();
        EXPECT_EQ(label->text(), r.text);
        EXPECT_EQ(label->font().pointSize, 13);
        EXPECT_EQ(label->frame().origin.x, 44);
        EXPECT_EQ(label->frame().midY(), 20);
        EXPECT_EQ(cell->firstLineView()->frame(), CGRectMake(0, 39.5, 375, 0.5));
        EXPECT_EQ(cell->firstLineView()->backgroundColor(), UIColor::white(228.0 / 255));
    }
}

TEST_F(UnionViewControllerTest, EachRowPushesANewPageOfItsClassWithoutTheTabBar)
{
    auto screen = showTab();
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.text);
        std::shared_ptr<UIViewController> first;
        // Each row is tapped twice. The first visit compares against a null page and the second
        // against the page the first tap pushed, so a reused controller fails the check.
        for (int visit = 0; visit < 2; ++visit) {
            tap(*cellAt(*screen->tableView(), r.row, r.section));
            ASSERT_EQ(navigation->viewControllers().size(), 2u);
            auto page = navigation->viewControllers().back();
            EXPECT_EQ(page->className(), r.opens);
            EXPECT_TRUE(page->hidesBottomBarWhenPushed());
            EXPECT_NE(page, first);  // every tap makes a fresh page
            first = page;
            navigation->popToRootViewControllerAnimated(false);
            runUntilIdle();
        }
        // After the pages are popped, no row stays selected.
        EXPECT_FALSE(screen->tableView()->indexPathForSelectedRow().has_value());
    }
}

TEST_F(UnionViewControllerTest, CodesOutsideTheMenuOpenNothing)
{
    // Codes that match no row map to an empty name. Codes 11 and 12 give the same pages as kRows'
    // section 1 rows 1 and 2.
    for (long code : {-1L, 3L, 13L, 20L, 99L})
        EXPECT_EQ(UnionViewController::screenForCode(code), "") << code;
    EXPECT_EQ(UnionViewController::screenForCode(11), "UseGuideViewController");
    EXPECT_EQ(UnionViewController::screenForCode(12), "ContactCustomerViewController");
}

}  // namespace
