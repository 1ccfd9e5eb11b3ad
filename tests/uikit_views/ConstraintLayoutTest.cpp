/*
 * Checks constraint layout on a 375 by 120 cell in the test window. Constraints made with
 * mas_makeConstraints, mas_remakeConstraints and mas_updateConstraints take effect only when the
 * run loop's layout pass runs, which turns edges, centres, sizes, multipliers and insets into
 * frames. The cases trace the numbers by hand and cover several situations: layout again after the
 * superview's size changes, constraints made before the view they depend on, and intrinsic sizes
 * of images and labels. They also cover wrapping labels, views not yet in a window, and a
 * constraint whose target view is released.
 */
#include "platform/graphics/UIGraphics.h"
#include "platform/uikit/LayoutConstraints.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "tests/uikit_views/ViewsTest.h"

namespace {

class ConstraintLayoutTest : public ViewsTest {
protected:
    void SetUp() override
    {
        // The base SetUp must run first, since the cell is attached to the window it creates.
        ViewsTest::SetUp();
        cell = view(CGRectMake(0, 0, 375, 120), 0, window.get());
    }
    std::shared_ptr<UIView> cell;
};

TEST_F(ConstraintLayoutTest, EdgesCentresAndSizesBecomeFramesInTheLayoutPass)
{
    // All four start at zero frames, so only their constraints can place them.
    auto icon = view(CGRectZero, 1, cell.get());
    auto title = view(CGRectZero, 2, cell.get());
    auto badge = view(CGRectZero, 3, cell.get());
    auto fill = view(CGRectZero, 4, cell.get());

    icon->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(cell).offset(10);
        // The cell's centre y is 60; minus half of the 40-point height, that gives y 40.
        make.centerY().equalTo(cell);
        make.size().equalTo(CGSizeMake(30, 40));
    });
    // A sibling's edge, and a width from two edges.
    title->mas_makeConstraints([&](ConstraintMaker& make) {
        // Left is the icon's right edge, 40, plus 15, so 55. Right is 375 minus 15, so 360. The
        // width therefore comes out as 305.
        make.left().equalTo(icon->mas_right()).offset(15);
        make.right().equalTo(cell).offset(-15);
        make.top().equalTo(cell).offset(15);
        make.height().equalTo(20);
    });
    // Centred on another view, below it.
    badge->mas_makeConstraints([&](ConstraintMaker& make) {
        // The icon's centre x is 25, so a 10-wide badge starts at 20; its top is the icon's
        // bottom, 80, plus 5.
        make.centerX().equalTo(icon);
        make.top().equalTo(icon->mas_bottom()).offset(5);
        make.width().height().equalTo(10);
    });
    // The insets are top 1, left 2, bottom 3 and right 4, giving x 2, y 1, width 375 - 2 - 4 = 369
    // and height 120 - 1 - 3 = 116.
    mas_makeConstraints(
        fill, [&](ConstraintMaker& make) { make.edges().equalTo(cell).insets(UIEdgeInsetsMake(1, 2, 3, 4)); });

    EXPECT_EQ(icon->frame(), CGRectZero) << "nothing moves before the layout pass";
    runUntilIdle();
    EXPECT_EQ(icon->frame(), CGRectMake(10, 40, 30, 40));
    EXPECT_EQ(title->frame(), CGRectMake(55, 15, 305, 20));
    EXPECT_EQ(badge->frame(), CGRectMake(20, 85, 10, 10));
    EXPECT_EQ(fill->frame(), CGRectMake(2, 1, 369, 116));

    // The superview's new size lays them out again.
    cell->setFrame(CGRectMake(0, 0, 320, 100));
    // The new centre y of 50 puts the icon at y 30, and the title now spans 55 to 320 - 15 = 305.
    runUntilIdle();
    EXPECT_EQ(icon->frame(), CGRectMake(10, 30, 30, 40));
    EXPECT_EQ(title->frame(), CGRectMake(55, 15, 250, 20));
}

TEST_F(ConstraintLayoutTest, SiblingsMadeInAnyOrderSettle)
{
    // b depends on a, but b's constraints are made (and b added) first.
    auto b = view(CGRectZero, 2, cell.get());
    auto a = view(CGRectZero, 1, cell.get());
    // a is still unplaced when b's constraints are made; the pass still resolves the chain.
    b->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(a->mas_right()).offset(5);
        make.top().equalTo(a);
        make.size().equalTo(a);
    });
    a->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().top().equalTo(10);
        make.width().equalTo(50);
        // The height is half of a's own width: 50 * 0.5 = 25. b then starts at 10 + 50 + 5 = 65
        // and takes the same 50 by 25 size.
        make.height().equalTo(a->mas_width()).multipliedBy(0.5);
    });
    runUntilIdle();
    EXPECT_EQ(a->frame(), CGRectMake(10, 10, 50, 25));
    EXPECT_EQ(b->frame(), CGRectMake(65, 10, 50, 25));
}

TEST_F(ConstraintLayoutTest, RemakeReplacesAndUpdateChangesConstants)
{
    auto label = view(CGRectZero, 1, cell.get());
    // Each call replaces the label's whole constraint set rather than adding to it.
    auto make = [&](double left) {
        label->mas_remakeConstraints([&](ConstraintMaker& m) {
            m.left().equalTo(cell).offset(left);
            m.top().equalTo(cell).offset(15);
            m.width().height().equalTo(20);
        });
    };
    make(10);
    make(44);  // a reused cell remakes: one set, the last
    runUntilIdle();
    EXPECT_EQ(label->frame(), CGRectMake(44, 15, 20, 20));
    // Left, top, width and height: four constraints, all from the last remake.
    EXPECT_EQ(label->constraintState().constraints.size(), 4u);

    // A top constraint already exists, so only its offset moves from 15 to 30.
    label->mas_updateConstraints([&](ConstraintMaker& m) { m.top().equalTo(cell).offset(30); });
    runUntilIdle();
    EXPECT_EQ(label->frame(), CGRectMake(44, 30, 20, 20));
    EXPECT_EQ(label->constraintState().constraints.size(), 4u) << "update changed the constant, added nothing";
}

TEST_F(ConstraintLayoutTest, UnsizedViewsTakeTheirIntrinsicSize)
{
    // A 13 by 15 image at scale 1 gives the image view its intrinsic size.
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(13, 15), false, 1);
    auto picture = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    auto icon = UIImageView::create(picture);
    cell->addSubview(icon);
    icon->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(cell).offset(10);
        make.centerY().equalTo(cell);
    });
    auto caption = UILabel::create();
    caption->setFont(UIFont::systemFontOfSize(13));
    caption->setText("联系客服");
    cell->addSubview(caption);
    caption->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(cell).offset(44);
        make.centerY().equalTo(cell);
    });
    runUntilIdle();
    // Centred in the 120-high cell: 60 - 15 / 2 = 52.5.
    EXPECT_EQ(icon->frame(), CGRectMake(10, 52.5, 13, 15));
    CGSize text = caption->intrinsicContentSize();
    // The caption has no size constraints, so its frame size is whatever intrinsicContentSize
    // reports.
    EXPECT_EQ(caption->frame().size, text);
    EXPECT_DOUBLE_EQ(caption->frame().midY(), 60);

    // A longer text changes the intrinsic size and so the frame.
    caption->setText("联系客服热线电话");
    runUntilIdle();
    // With twice as many characters, the width must grow by more than 1.8 times.
    EXPECT_GT(caption->frame().width(), text.width * 1.8);
}

TEST_F(ConstraintLayoutTest, AWrappingLabelPinnedOnBothSidesTakesTheHeightOfItsLines)
{
    auto label = UILabel::create();
    // Zero lines lets the label wrap, so its height follows from the width its constraints give
    // it.
    label->setNumberOfLines(0);
    label->setFont(UIFont::systemFontOfSize(15));
    label->setText("请填写归属内蒙古正常使用的手机号码，异地、销户、欠费、停机等异常号码将无法为您赠送。");
    cell->addSubview(label);
    label->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(cell).offset(8);
        make.left().equalTo(cell).offset(4);
        // The right edge is tied to the cell's left edge plus 154, so the width is 154 - 4 = 150
        // whatever the cell's width.
        make.right().equalTo(cell->mas_left()).offset(4 + 150);
    });
    runUntilIdle();
    EXPECT_EQ(label->frame().origin, CGPointMake(4, 8));
    EXPECT_EQ(label->frame().width(), 150);
    EXPECT_GT(label->frame().height(), 15 * 3) << "about 40 characters of 15 points in 150 points: several lines";
}

TEST_F(ConstraintLayoutTest, ViewsOutsideAWindowWaitUntilAskedOrShown)
{
    // This superview has no window, so the run loop's pass skips it until layoutIfNeeded is
    // called.
    auto loose = view(CGRectMake(0, 0, 200, 100));
    auto child = view(CGRectZero, 1, loose.get());
    child->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(loose); });
    runUntilIdle();
    EXPECT_EQ(child->frame(), CGRectZero);
    loose->layoutIfNeeded();
    EXPECT_EQ(child->frame(), CGRectMake(0, 0, 200, 100));

    auto later = view(CGRectMake(0, 0, 50, 50));
    auto inner = view(CGRectZero, 1, later.get());
    inner->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(later); });
    // Adding the superview to the window is enough for the next pass to lay it out.
    window->addSubview(later);
    runUntilIdle();
    EXPECT_EQ(inner->frame(), CGRectMake(0, 0, 50, 50));
}

TEST_F(ConstraintLayoutTest, AConstraintToAViewThatIsGoneIsIgnored)
{
    auto child = view(CGRectMake(5, 5, 10, 10), 1, cell.get());
    {
        auto other = view(CGRectMake(100, 0, 10, 10), 2, cell.get());
        // This block's pointer is other's only owner here. Once other is removed and released, the
        // constraint has no target and the child keeps its frame.
        child->mas_makeConstraints([&](ConstraintMaker& make) { make.left().equalTo(other->mas_right()); });
        other->removeFromSuperview();
    }
    runUntilIdle();
    EXPECT_EQ(child->frame(), CGRectMake(5, 5, 10, 10));
}

}  // namespace
