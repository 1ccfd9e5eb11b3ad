/*
 * Tests text-bearing views: how a label measures its text, which keyboard notifications focus
 * changes post and with what frame, how typing asks a text field's delegate, where a field puts
 * its left view and text, how a text view edits and lays out its content, and which text changes
 * redraw or re-measure. The TextViewsTest fixture subscribes to notifications by name and appends
 * each one to `seen`, keeping the observer tokens in `tokens`. Tests call record before acting and
 * clear `seen` between phases, so each assertion sees only the notifications of its own step.
 */
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/TouchDispatch.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "tests/uikit_views/ViewsTest.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class TextViewsTest : public ViewsTest {
protected:
    void TearDown() override
    {
        // Observers go before the base teardown because their closures capture `this` and push
        // into `seen`, so no notification posted later can reach a destroyed fixture.
        NSNotificationCenter::defaultCenter().removeAllObservers();
        ViewsTest::TearDown();
    }
    // Every notification of `names`, in order.
    void record(const std::vector<std::string>& names)
    {
        // One observer per name; a name given twice gets two observers and is recorded twice per
        // post.
        for (auto& name : names)
            tokens.push_back(NSNotificationCenter::defaultCenter().addObserverForName(
                name, [this](const NSNotification& n) { seen.push_back(n); }));
    }
    // Names of the recorded notifications in arrival order, ready to compare with a vector
    // literal.
    std::vector<std::string> seenNames() const
    {
        std::vector<std::string> out;
        for (auto& n : seen)
            out.push_back(n.name);
        return out;
    }
    // Tokens returned by addObserverForName, held until the fixture is destroyed.
    std::vector<std::shared_ptr<void>> tokens;
    // Every recorded notification, including its sender and userInfo, appended in order by the
    // observers that record sets up.
    std::vector<NSNotification> seen;
};

TEST_F(TextViewsTest, ALabelsIntrinsicSizeFollowsItsChineseText)
{
    auto label = UILabel::create();
    label->setFont(UIFont::systemFontOfSize(18));
    label->setText("我的券");
    // Three glyphs at 18 points give about 3 × 18 = 54 wide, which the ±6 tolerance allows for.
    CGSize three = label->intrinsicContentSize();
    label->setText("我的券我的券");
    CGSize six = label->intrinsicContentSize();
    // Each CJK glyph is about as wide as the point size; one line about 1.2 of it high.
    EXPECT_NEAR(three.width, 54, 6);
    EXPECT_NEAR(six.width, 2 * three.width, 2);
    EXPECT_NEAR(six.height, 18 * 1.2, 5);
    // Both texts fit on one line, so adding glyphs changes only the width.
    EXPECT_EQ(six.height, three.height);

    // With any number of lines and a width to fit, the text wraps and grows in height.
    label->setNumberOfLines(0);
    // The 60-point limit holds three glyphs (about 54) but not six (about 108), so the text must
    // break into a second line.
    CGSize wrapped = label->sizeThatFits(CGSizeMake(60, 0));
    EXPECT_LE(wrapped.width, 60);
    EXPECT_GT(wrapped.height, 1.8 * three.height) << "two lines or more";

    // An empty text measures to zero in both directions rather than to one empty line.
    label->setText("");
    EXPECT_EQ(label->intrinsicContentSize(), CGSizeZero);
    EXPECT_EQ(label->displayedText(), "");
}

TEST_F(TextViewsTest, FocusShowsTheKeyboardWithItsEndFrameAndResigningHidesIt)
{
    // All four names are recorded so the order of show and hide notifications can be checked
    // together.
    record({UIKeyboardWillShowNotification, UIKeyboardDidShowNotification, UIKeyboardWillHideNotification,
        UIKeyboardDidHideNotification});
    auto field = UITextField::create(CGRectMake(20, 100, 300, 44));
    window->addSubview(field);

    // (100, 120) lies inside the field's frame, which spans x 20 to 320 and y 100 to 144.
    platform::tapAt(*window, CGPointMake(100, 120));
    ASSERT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(field->isEditing());
    ASSERT_EQ(seenNames(), (std::vector<std::string>{UIKeyboardWillShowNotification, UIKeyboardDidShowNotification}));
    // seen[1] is the did-show notification; its userInfo holds the keyboard's end frame as JSON.
    CGRect end = CGRectFromJson(seen[1].userInfo[UIKeyboardFrameEndUserInfoKey]);
    // The default profile is 375 × 667 with a 216-high keyboard, so the frame starts at y 667 −
    // 216 = 451.
    EXPECT_EQ(end, CGRectMake(0, 667 - 216, 375, 216)) << "the profile's keyboard at the bottom of the screen";
    // typeText returns whether a focused field took the text.
    EXPECT_TRUE(platform::Keyboard::shared().typeText("138"));
    EXPECT_EQ(field->text(), "138") << "the keyboard types into the focused field";

    // Moving the focus to another field keeps the keyboard and says it shows again.
    auto other = UITextField::create(CGRectMake(20, 200, 300, 44));
    window->addSubview(other);
    // Cleared so only the notifications of the focus move are compared.
    seen.clear();
    other->becomeFirstResponder();
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(seenNames(), (std::vector<std::string>{UIKeyboardWillShowNotification, UIKeyboardDidShowNotification}));

    seen.clear();
    // Passing true makes the focused field give up the focus.
    window->endEditing(true);
    EXPECT_FALSE(other->isFirstResponder());
    EXPECT_EQ(seenNames(), (std::vector<std::string>{UIKeyboardWillHideNotification, UIKeyboardDidHideNotification}));
    EXPECT_FALSE(platform::Keyboard::shared().isShown());
    EXPECT_FALSE(platform::Keyboard::shared().typeText("x")) << "no field has the focus";

    seen.clear();
    // With no field focused, a second endEditing must post neither hide notification.
    window->endEditing(true);
    EXPECT_TRUE(seen.empty()) << "nothing to hide";
}

TEST_F(TextViewsTest, TheKeyboardFollowsTheDeviceProfile)
{
    DeviceProfile::setCurrent(DeviceProfile::iphone4s());
    record({UIKeyboardDidShowNotification});
    auto field = UITextField::create(CGRectMake(0, 0, 100, 30));
    window->addSubview(field);
    field->becomeFirstResponder();
    ASSERT_EQ(seen.size(), 1u);
    const DeviceProfile& p = DeviceProfile::current();
    // The expected frame is built from the profile's own fields, so the check holds for whatever
    // sizes that profile has.
    EXPECT_EQ(CGRectFromJson(seen[0].userInfo[UIKeyboardFrameEndUserInfoKey]),
        CGRectMake(0, p.heightPoints - p.keyboardHeight, p.widthPoints, p.keyboardHeight));
}

// Records each proposed change as "location,length:text" and refuses only the exact text "x"; on
// return it gives up the focus and allows the return.
class Refusing : public UITextFieldDelegate {
public:
    std::vector<std::string> asked;
    bool shouldChangeCharactersInRange(UITextField*, NSRange range, const std::string& text) override
    {
        asked.push_back(std::to_string(range.location) + "," + std::to_string(range.length) + ":" + text);
        return text != "x";
    }
    bool returned = false;
    bool textFieldShouldReturn(UITextField* field) override
    {
        returned = true;
        field->resignFirstResponder();
        return true;
    }
};

TEST_F(TextViewsTest, TypingAsksTheDelegateAndPostsTheTextChange)
{
    record({UITextFieldTextDidChangeNotification});
    auto field = UITextField::create(CGRectMake(0, 0, 200, 40));
    window->addSubview(field);
    auto delegate = std::make_shared<Refusing>();
    field->setDelegate(delegate);
    // Without the focus the delegate is not even asked: the first entry in `asked` belongs to the
    // focused insert.
    field->insertText("no focus");
    EXPECT_EQ(field->text(), "") << "typing needs the focus";

    field->becomeFirstResponder();
    // Trace: the two Chinese characters go in at 0,0 and fill units 0 to 1; "x" is proposed at 2,0
    // and refused; the emoji goes in at 2,0 and takes units 2 and 3; deleting backward proposes
    // 2,2 with empty text, removing both units; "1" goes in at 2,0. Four accepted changes post
    // four notifications.
    field->insertText("手机");
    field->insertText("x");
    field->insertText("😀");
    field->deleteBackward();
    field->insertText("1");
    EXPECT_EQ(field->text(), "手机1");
    EXPECT_EQ(delegate->asked, (std::vector<std::string>{"0,0:手机", "2,0:x", "2,0:😀", "2,2:", "2,0:1"}))
        << "ranges count UTF-16 units: the emoji is two";
    ASSERT_EQ(seen.size(), 4u) << "the refused change posts nothing";
    // The notification's sender is the field itself.
    EXPECT_EQ(seen[0].sender, field.get());

    // pressReturn reaches the delegate's textFieldShouldReturn, which resigns the field.
    field->pressReturn();
    EXPECT_TRUE(delegate->returned);
    EXPECT_FALSE(field->isFirstResponder());
}

// A field with its left view 20 points in and its text 50 points in, as the log-in
// screens draw their fields.
class IconField : public UITextField {
    MORAVI_CREATE(IconField)
    CGRect leftViewRectForBounds(CGRect b) const override { return CGRectMake(20, (b.size.height - 15) / 2, 13, 15); }
    // Text starts 50 in and stops 15 short of the right edge: a 300-wide field gives 300 − 65 =
    // 235.
    CGRect textRectForBounds(CGRect b) const override { return CGRectMake(50, 0, b.size.width - 65, b.size.height); }
    // Placeholder and editing text use the same rectangle as the text, so nothing shifts when
    // editing starts or the text empties.
    CGRect placeholderRectForBounds(CGRect b) const override { return textRectForBounds(b); }
    CGRect editingRectForBounds(CGRect b) const override { return textRectForBounds(b); }

protected:
    IconField() = default;
};

TEST_F(TextViewsTest, AFieldsOverriddenRectanglesPlaceItsLeftViewAndText)
{
    auto field = IconField::create();
    field->setFrame(CGRectMake(0, 0, 300, 44));
    auto icon = UIImageView::create(CGRectMake(0, 0, 13, 15));
    field->setLeftView(icon);
    field->setLeftViewMode(UITextFieldViewMode::Always);
    window->addSubview(field);
    // Layout runs in the idle pass, so the left view has its frame only after runUntilIdle.
    runUntilIdle();
    EXPECT_EQ(icon->frame(), CGRectMake(20, 14.5, 13, 15));
    EXPECT_FALSE(icon->isHidden());
    EXPECT_EQ(field->textRectForBounds(field->bounds()), CGRectMake(50, 0, 235, 44));

    // The modes decide when the left view shows.
    field->setLeftViewMode(UITextFieldViewMode::UnlessEditing);
    field->becomeFirstResponder();
    runUntilIdle();
    EXPECT_TRUE(icon->isHidden());
    field->resignFirstResponder();
    runUntilIdle();
    EXPECT_FALSE(icon->isHidden());
}

TEST_F(TextViewsTest, AFieldShowsItsTextDotsForSecretsOrElseItsPlaceholder)
{
    auto field = UITextField::create(CGRectMake(0, 0, 200, 40));
    field->setPlaceholder("请输入密码");
    EXPECT_EQ(field->displayedText(), "请输入密码");
    field->setText("abc");
    EXPECT_EQ(field->displayedText(), "abc");
    field->setSecureTextEntry(true);
    // Secure entry shows one bullet per character, three for "abc", while text() still holds the
    // real text.
    EXPECT_EQ(field->displayedText(), "\u2022\u2022\u2022");

    // The default text rectangle leaves room for a shown left view.
    field->setSecureTextEntry(false);
    field->setLeftView(UIView::create(CGRectMake(0, 0, 30, 20)));
    field->setLeftViewMode(UITextFieldViewMode::Always);
    // The 30-wide left view moves the text to x 30 and shrinks it to 200 − 30 = 170.
    EXPECT_EQ(field->textRectForBounds(field->bounds()), CGRectMake(30, 0, 170, 40));
}

TEST_F(TextViewsTest, ATextViewPostsItsChangesAndAReadOnlyOneTakesNoFocus)
{
    record({UITextViewTextDidChangeNotification});
    auto text = UITextView::create(CGRectMake(0, 0, 300, 200));
    window->addSubview(text);
    text->setText("from code");
    // Only edits made through typing post the change notification.
    EXPECT_TRUE(seen.empty()) << "text set from code posts nothing";

    // (50, 50) lies inside the text view, so the tap gives it the focus.
    platform::tapAt(*window, CGPointMake(50, 50));
    ASSERT_TRUE(text->isFirstResponder());
    text->insertText("字");
    EXPECT_EQ(text->text(), "from code字");
    // One insert posts one notification; deleteBackward only has its text checked.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].sender, text.get());
    text->deleteBackward();
    EXPECT_EQ(text->text(), "from code");

    // Making the view read-only also takes away a focus it already holds.
    text->setEditable(false);
    EXPECT_FALSE(text->isFirstResponder());
    EXPECT_FALSE(text->becomeFirstResponder());
}

TEST_F(TextViewsTest, ATextViewsContentGrowsWithItsAttributedText)
{
    auto text = UITextView::create(CGRectMake(0, 0, 200, 100));
    text->setTextContainerInset(UIEdgeInsetsMake(15, 15, 15, 15));
    text->setFont(UIFont::systemFontOfSize(15));
    window->addSubview(text);
    // Long runs of letters and Chinese text make the content taller than the 100-point view.
    NSMutableAttributedString body(
        std::string(60, 'a') + " " + std::string(60, 'b') + " 联盟简介联盟简介联盟简介联盟简介");
    NSParagraphStyle spacing;
    spacing.lineSpacing = 10;
    // The spacing covers the whole string, from 0 to its length.
    body.addAttribute(NSParagraphStyleAttributeName, spacing, NSMakeRange(0, body.length()));
    text->setAttributedText(body);
    runUntilIdle();
    EXPECT_EQ(text->text(), body.string());
    CGRect rect = text->textRect();
    // The text starts 5 points beyond the 15-point left inset, at x 20, and at the 15-point top
    // inset.
    EXPECT_EQ(rect.origin, CGPointMake(20, 15));
    // Both insets and 5 points on each side come off the width: 200 − 30 − 10 = 160.
    EXPECT_EQ(rect.width(), 200 - 30 - 10);
    EXPECT_GT(text->contentSize().height, 100) << "long text scrolls";
    // The content height is the text's bottom plus the 15-point bottom inset.
    EXPECT_EQ(text->contentSize().height, rect.maxY() + 15);
}

// Labels, text views and fields share their text state: every change redraws the view,
// and a change that may resize the text also makes a label measure itself again and a
// text view lay out its content. Setting the same plain text again changes nothing.
TEST_F(TextViewsTest, TextChangesRedrawAndThoseThatResizeTheTextMeasureAgain)
{
    auto label = UILabel::create(CGRectMake(0, 0, 200, 40));
    auto view = UITextView::create(CGRectMake(0, 40, 200, 100));
    auto field = UITextField::create(CGRectMake(0, 140, 200, 40));
    // Each view appears twice, as a UIView to read its redraw flag and as a StyledText to change
    // its text, and both pointers name the same object.
    const std::vector<std::pair<UIView*, StyledText*>> views{
        {label.get(), label.get()}, {view.get(), view.get()}, {field.get(), field.get()}};
    // The list holds raw pointers, so shared_from_this supplies the owning pointer addSubview
    // takes.
    for (auto [shown, styled] : views) {
        window->addSubview(shown->shared_from_this());
        // Starting every view at the same text makes the first change, setting that text again, a
        // no-op.
        styled->setText("联盟");
    }
    struct Change {
        const char* name;
        std::function<void(StyledText&)> apply;
        bool redraws;
        bool resizes;
    };
    // Changes apply in this order and build on each other, so later rows run with the new text and
    // the 30-point font.
    const std::vector<Change> changes{
        {"same text", [](StyledText& t) { t.setText("联盟"); }, false, false},
        {"text", [](StyledText& t) { t.setText("联盟简介"); }, true, true},
        {"font", [](StyledText& t) { t.setFont(UIFont::systemFontOfSize(30)); }, true, true},
        {"colour", [](StyledText& t) { t.setTextColor(UIColor::redColor()); }, true, false},
        {"alignment", [](StyledText& t) { t.setTextAlignment(NSTextAlignment::Right); }, true, false},
    };
    for (const Change& change : changes) {
        // Running until idle clears the redraw and layout flags left by the previous change, so
        // each change is judged alone.
        runUntilIdle();
        const CGSize labelSize = label->intrinsicContentSize();
        for (auto [shown, styled] : views)
            change.apply(*styled);
        for (auto [shown, styled] : views)
            EXPECT_EQ(shown->needsDisplay(), change.redraws) << change.name;
        // The label's size is read before and after, so only a change that alters the measured
        // size counts as resizing.
        EXPECT_EQ(label->intrinsicContentSize() != labelSize, change.resizes) << change.name;
        EXPECT_EQ(view->needsLayout(), change.resizes) << change.name;
    }
}

}  // namespace
