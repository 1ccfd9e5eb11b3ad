/*
 * Checks the free functions that read and write a view's frame one component at a time. The
 * readers return the frame's parts, with bottom as y plus height. Each setter changes one part and
 * keeps the other three.
 */
#include "src/ui/UIView+Category.h"
#include "tests/app_ui/UiTestPrinters.h"
#include "tests/support/PlatformTest.h"

#include <functional>

namespace {

using namespace UIViewCategory;
using UIViewCategoryTest = PlatformTest;

TEST_F(UIViewCategoryTest, ReadersGiveTheFramesComponents)
{
    auto owned = UIView::create(CGRectMake(10, 20, 30, 40));
    // The functions take UIView&, and owned keeps the view alive.
    UIView& view = *owned;
    EXPECT_EQ(x(view), 10);
    EXPECT_EQ(y(view), 20);
    EXPECT_EQ(width(view), 30);
    EXPECT_EQ(height(view), 40);
    EXPECT_EQ(size(view), CGSizeMake(30, 40));
    EXPECT_EQ(origin(view), CGPointMake(10, 20));
    // Bottom is y plus height: 20 + 40 = 60.
    EXPECT_EQ(bottom(view), 60);
}

TEST_F(UIViewCategoryTest, EachSetterReplacesOneComponentAndKeepsTheRest)
{
    struct Case {
        const char* name;
        std::function<void(UIView&)> change;
        CGRect expected;
    };
    const Case cases[] = {
        {"x", [](UIView& v) { setX(v, 5); }, CGRectMake(5, 20, 30, 40)},
        {"y", [](UIView& v) { setY(v, 5); }, CGRectMake(10, 5, 30, 40)},
        {"width", [](UIView& v) { setWidth(v, 5); }, CGRectMake(10, 20, 5, 40)},
        {"height", [](UIView& v) { setHeight(v, 5); }, CGRectMake(10, 20, 30, 5)},
        {"size", [](UIView& v) { setSize(v, CGSizeMake(1, 2)); }, CGRectMake(10, 20, 1, 2)},
        {"origin", [](UIView& v) { setOrigin(v, CGPointMake(1, 2)); }, CGRectMake(1, 2, 30, 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh view per case keeps one case's change out of the next.
        auto owned = UIView::create(CGRectMake(10, 20, 30, 40));
        UIView& view = *owned;
        c.change(view);
        EXPECT_EQ(view.frame(), c.expected);
    }
}

TEST_F(UIViewCategoryTest, BottomFollowsAMovedView)
{
    auto owned = UIView::create(CGRectMake(10, 20, 30, 40));
    UIView& view = *owned;
    setX(view, 5);
    // Moving x leaves bottom alone; after y becomes 100 it is 100 + 40 = 140.
    EXPECT_EQ(bottom(view), 60);
    setY(view, 100);
    EXPECT_EQ(bottom(view), 140);
}

}  // namespace
