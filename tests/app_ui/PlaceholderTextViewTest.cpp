/*
 * Checks that the placeholder label is built lazily. Setting a placeholder alone adds nothing; the
 * label appears on drawRect. Its alpha then follows whether the text is empty. A different
 * placeholder drops the label until the next draw. SetUp sets the bundle path to "zh-Hans" before
 * each view is made, and the alignment test shows that the language decides the label's alignment.
 */
#include "src/ui/PlaceholderTextView.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "src/core/WyConfig.h"
#include "tests/app_ui/UiTestPrinters.h"
#include "tests/support/PlatformTest.h"

namespace {

class PlaceholderTextViewTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        WyConfig::currentConfig().setBunderPath(std::string("zh-Hans"));
        view = PlaceholderTextView::create(CGRectMake(0, 0, 200, 100));
    }
    // Looks the label up by its tag, so the tests can check that the tag and the accessor find the
    // same subview.
    UIView* placeholderLabel() { return view->viewWithTag(PlaceholderTextView::placeholderTag); }

    std::shared_ptr<PlaceholderTextView> view;
};

TEST_F(PlaceholderTextViewTest, StartsEmptyInLightGreyWithNoLabel)
{
    EXPECT_EQ(view->placeholder(), "");
    EXPECT_EQ(view->placeholderColor(), UIColor::lightGrayColor());
    // With an empty placeholder, drawing adds no label.
    view->drawRect(view->bounds());
    EXPECT_EQ(placeholderLabel(), nullptr);
}

TEST_F(PlaceholderTextViewTest, PlaceholderShowsWhileTheTextIsEmpty)
{
    view->setPlaceholder("说点什么吧");
    view->drawRect(view->bounds());

    auto label = view->placeHolderLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(placeholderLabel(), label.get());
    EXPECT_EQ(label->text(), "说点什么吧");
    EXPECT_EQ(label->alpha(), 1);
    EXPECT_EQ(label->frame().origin, CGPointMake(4, 8));
    // The label spans the 200-point width less 4 at the left and 8 at the right: 200 − 4 − 8 =
    // 188.
    EXPECT_EQ(label->frame().size.width, 188) << "from 4 to the width less 8";
    EXPECT_GT(label->frame().size.height, 0);
    EXPECT_EQ(label->textColor(), UIColor::lightGrayColor());
    EXPECT_EQ(label->font(), view->font());
    // Being the first subview puts the label under everything else the view draws.
    EXPECT_EQ(view->subviews().front(), label) << "behind the text";

    // Asserted first, so that a failed activation is not misread as a wrong alpha.
    ASSERT_TRUE(view->becomeFirstResponder());
    view->insertText("a");
    EXPECT_EQ(label->alpha(), 0);
    view->deleteBackward();
    EXPECT_EQ(label->alpha(), 1);
    view->resignFirstResponder();
}

TEST_F(PlaceholderTextViewTest, AnotherPlaceholderDropsTheLabelAndTheSameKeepsIt)
{
    view->setPlaceholder("甲");
    view->drawRect(view->bounds());
    auto first = view->placeHolderLabel();

    view->setPlaceholder("甲");
    // The same text keeps the very same label object.
    EXPECT_EQ(view->placeHolderLabel(), first);

    view->setPlaceholder("乙");
    // Another text detaches the label and clears the pointer; nothing new exists until the next
    // drawRect.
    EXPECT_EQ(view->placeHolderLabel(), nullptr);
    EXPECT_EQ(first->superview(), nullptr);
    view->drawRect(view->bounds());
    ASSERT_NE(view->placeHolderLabel(), nullptr);
    EXPECT_NE(view->placeHolderLabel(), first);
    EXPECT_EQ(view->placeHolderLabel()->text(), "乙");
}

TEST_F(PlaceholderTextViewTest, OtherLanguagesRightAlignThePlaceholder)
{
    // The language changes after the view was made and still decides the alignment, so it is read
    // when drawing.
    WyConfig::currentConfig().setBunderPath(std::string("en"));
    view->setPlaceholder("Say something");
    view->drawRect(view->bounds());
    EXPECT_EQ(view->placeHolderLabel()->textAlignment(), NSTextAlignment::Right);
}

TEST_F(PlaceholderTextViewTest, ADeadViewHearsNoMoreTextChanges)
{
    view->setPlaceholder("甲");
    view.reset();
    // Posted after the only owner released the view; the check passes if nothing reaches the freed
    // view.
    NSNotificationCenter::defaultCenter().postNotificationName(UITextViewTextDidChangeNotification);
    SUCCEED();
}

}  // namespace
