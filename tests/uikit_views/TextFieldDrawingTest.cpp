// What a text field shows of its text: never anything past its text rectangle, the end of
// a long text and the caret after it while editing, the start of it at rest.
#include "platform/uikit/TextCaret.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/ViewRenderer.h"
#include "tests/graphics/Pixels.h"
#include "tests/uikit_views/ViewsTest.h"

#include <string>

namespace {

using graphics_test::Box;
using graphics_test::Pixel;

// The text from 50 points to 15 short of the right edge, as the log-in forms place it.
class InsetField : public UITextField {
    MORAVI_CREATE(InsetField)
    CGRect textRectForBounds(CGRect b) const override { return CGRectMake(50, 0, b.size.width - 65, b.size.height); }
    CGRect placeholderRectForBounds(CGRect b) const override { return textRectForBounds(b); }
    // Editing and placeholder use the same rectangle, so the caret is bounded by the same edges as
    // the text.
    CGRect editingRectForBounds(CGRect b) const override { return textRectForBounds(b); }

protected:
    InsetField() = default;
};

bool textInk(const Pixel& p)
{
    // Dark pixels count as text.
    return p.r < 140 && p.b < 140;
}
bool caretInk(const Pixel& p)
{
    // Strongly blue pixels count as the caret.
    return p.b > 200 && p.r < 100;
}

class TextFieldDrawingTest : public ViewsTest {
protected:
    void TearDown() override
    {
        // Restores caret drawing even if a case fails before turning it back on.
        platform::setCaretsShown(true);
        ViewsTest::TearDown();
    }
};

const std::string kLong = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

TEST_F(TextFieldDrawingTest, TheTextStaysInItsRectangleAndWhileEditingItsEndAndTheCaretShow)
{
    struct Case {
        const char* name;
        std::string text;
        NSTextAlignment alignment;
        bool editing;
        bool secure;
        // Where the caret's left edge lies (editing), or the ink starts (at rest), in points.
        double expectedX;
    };
    // 283 is the text rectangle's right edge, 285, less the 2-point caret. The centred empty case
    // is the rectangle's centre, 167.5, less half the caret, which gives 166.5.
    const Case cases[] = {
        {"long, editing", kLong, NSTextAlignment::Natural, true, false, 283},
        {"long, editing, right aligned", kLong, NSTextAlignment::Right, true, false, 283},
        {"long secret, editing", kLong + kLong, NSTextAlignment::Natural, true, true, 283},
        {"long, at rest", kLong, NSTextAlignment::Natural, false, false, 50},
        {"empty, editing", "", NSTextAlignment::Natural, true, false, 50},
        {"empty, editing, centred", "", NSTextAlignment::Center, true, false, 166.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A white background lets the dark text and the blue caret stand out.
        window->setBackgroundColor(UIColor::whiteColor());
        auto field = InsetField::create();
        field->setFrame(CGRectMake(0, 100, 300, 44));
        field->setTextAlignment(c.alignment);
        field->setSecureTextEntry(c.secure);
        window->addSubview(field);
        if (c.editing) {
            ASSERT_TRUE(field->becomeFirstResponder());
        }
        field->setText(c.text);
        // At scale 1, pixel columns are points.
        auto picture = renderView(*window, 1);
        ASSERT_NE(picture, nullptr);

        // left, right and inside split the field's rows at the text rectangle's edges, 50 and 285;
        // right reaches to 375.
        const Box left{0, 100, 50, 144}, right{285, 100, 375, 144}, inside{50, 100, 285, 144};
        EXPECT_FALSE(graphics_test::inkBoxWithin(*picture, left, textInk)) << "ink left of the text";
        EXPECT_FALSE(graphics_test::inkBoxWithin(*picture, right, textInk)) << "ink past the text's right edge";
        // The caret is searched for across the whole row, so one drawn outside the text rectangle
        // would still be found.
        auto caret = graphics_test::inkBoxWithin(*picture, {0, 100, 375, 144}, caretInk);
        auto text = graphics_test::inkBoxWithin(*picture, inside, textInk);
        if (!c.editing) {
            EXPECT_FALSE(caret) << "no caret at rest";
            ASSERT_TRUE(text);
            EXPECT_NEAR(text->x0, c.expectedX, 2) << "the start shows";
        } else {
            ASSERT_TRUE(caret);
            EXPECT_NEAR(caret->x0, c.expectedX, 1);
            EXPECT_EQ(caret->x1 - caret->x0, 2);
            EXPECT_GT(caret->y1 - caret->y0, 14) << "about a line of the font high";
            if (!c.text.empty()) {
                ASSERT_TRUE(text);
                // The end of the long text must reach the caret's left edge, within 3 points.
                EXPECT_NEAR(text->x1, caret->x0, 3) << "the text's end runs up to the caret";
            }
        }

        // A blinking caret that is off shows nothing.
        platform::setCaretsShown(false);
        EXPECT_FALSE(graphics_test::inkBoxWithin(*renderView(*window, 1), {0, 100, 375, 144}, caretInk));
        platform::setCaretsShown(true);
        field->resignFirstResponder();
        // Each case adds a new field; removing this one keeps it out of the next case's render.
        field->removeFromSuperview();
    }
}

}  // namespace
