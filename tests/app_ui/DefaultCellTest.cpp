/*
 * Checks DefaultCell's pieces, which are made lazily. The first piece asked for adds a white,
 * zero-sized panel to the cell, outside its content view, and every piece then lives in that
 * panel. Each piece is made once, placed in the order it was first asked for, and given its own
 * look. Setters only store a piece and never add it to a view.
 */
#include "src/ui/DefaultCell.h"
#include "tests/app_ui/UiTestPrinters.h"
#include "tests/support/PlatformTest.h"

#include <algorithm>
#include <functional>

namespace {

class DefaultCellTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        cell = DefaultCell::create(UITableViewCellStyle::Default, std::string("cell"));
    }
    // Counts how many times a piece appears among the panel's subviews; 1 means it was added
    // exactly once.
    std::size_t countInViewBack(const UIView* piece)
    {
        const auto& subviews = cell->ViewBack()->subviews();
        return std::count_if(subviews.begin(), subviews.end(), [&](const auto& v) { return v.get() == piece; });
    }
    std::shared_ptr<DefaultCell> cell;
};

TEST_F(DefaultCellTest, ANewCellHasNoPanelUntilAPieceIsAskedFor)
{
    // Counting first proves that the first request adds exactly one view, the panel, to the cell
    // itself.
    const std::size_t before = cell->subviews().size();
    auto label = cell->thirdLabel();

    ASSERT_EQ(cell->subviews().size(), before + 1);
    auto panel = cell->subviews().back();
    EXPECT_EQ(label->superview(), panel.get());
    EXPECT_EQ(cell->ViewBack(), panel);
    EXPECT_NE(panel.get(), cell->contentView().get());
    EXPECT_EQ(panel->frame(), CGRectZero);
    EXPECT_EQ(panel->backgroundColor(), UIColor::whiteColor());
    EXPECT_TRUE(panel->isUserInteractionEnabled());
}

TEST_F(DefaultCellTest, APieceAskedForTwiceIsTheSameAndAddedOnce)
{
    auto label = cell->thirdLabel();
    EXPECT_EQ(cell->thirdLabel(), label);
    EXPECT_EQ(countInViewBack(label.get()), 1u);
}

TEST_F(DefaultCellTest, PiecesStackInTheOrderFirstAskedFor)
{
    auto button = cell->firstButton();
    auto line = cell->firstLineView();
    auto image = cell->firstImageView();
    // Asking for the first button again neither adds it a second time nor moves it, so there are
    // still three pieces in the same order.
    cell->firstButton();
    const auto& subviews = cell->ViewBack()->subviews();
    ASSERT_EQ(subviews.size(), 3u);
    EXPECT_EQ(subviews[0], button);
    EXPECT_EQ(subviews[1], line);
    EXPECT_EQ(subviews[2], image);
}

// One row of the label table: the getter, the expected line count, font size and colour.
struct LabelLook {
    const char* name;
    std::function<std::shared_ptr<UILabel>(DefaultCell&)> get;
    int lines;
    double fontSize;
    UIColor colour;
};

TEST_F(DefaultCellTest, LabelsHaveTheirLinesFontsAndColours)
{
    // Labels left at the defaults are compared with a fresh UILabel's own colour and font, not
    // with fixed numbers.
    const UIColor defaultColour = UILabel::create()->textColor();
    const double defaultFont = UILabel::create()->font().pointSize;
    // Each getter is a member function pointer, which the std::function wraps to take the cell by
    // reference.
    const LabelLook looks[] = {
        {"first", &DefaultCell::firstLabel, 0, 15, UIColor::white(51.0 / 255)},
        {"second", &DefaultCell::secondLabel, 0, defaultFont, UIColor::white(85.0 / 255)},
        {"third", &DefaultCell::thirdLabel, 4, defaultFont, UIColor::white(85.0 / 255)},
        {"fourth", &DefaultCell::fourthLabel, 4, defaultFont, UIColor::blackColor()},
        {"fifth", &DefaultCell::fifthLabel, 4, defaultFont, UIColor::lightGrayColor()},
        {"sixth", &DefaultCell::sixthLabel, 0, defaultFont, UIColor::lightGrayColor()},
        {"seventh", &DefaultCell::seventhLabel, 0, defaultFont, UIColor::lightGrayColor()},
        {"eighth", &DefaultCell::eighthLabel, 1, 13, defaultColour},
        {"twelfth", &DefaultCell::twelfthLabel, 1, 13, defaultColour},
    };
    for (const auto& look : looks) {
        // The trace names the label in any failure inside the loop.
        SCOPED_TRACE(look.name);
        auto label = look.get(*cell);
        EXPECT_EQ(label->numberOfLines(), look.lines);
        EXPECT_EQ(label->font().pointSize, look.fontSize);
        EXPECT_EQ(label->textColor(), look.colour);
    }
}

TEST_F(DefaultCellTest, OtherPiecesHaveTheirLook)
{
    EXPECT_TRUE(cell->firstHttpImageView()->clipsToBounds());
    EXPECT_EQ(cell->firstHttpImageView()->backgroundColor(), UIColor::clearColor());
    EXPECT_EQ(cell->firstTextView()->font().pointSize, 15);
    EXPECT_EQ(cell->firstButton()->titleColorForState(UIControlStateNormal), UIColor::blackColor());
    EXPECT_EQ(cell->secondButton()->buttonType(), UIButtonType::Custom);
    EXPECT_TRUE(cell->firstSwitch()->isEnabled());
    EXPECT_EQ(cell->firstProgressView()->layer().cornerRadius, 2);
    EXPECT_EQ(cell->firstProgressView()->trackTintColor(), UIColor::white(224.0 / 255));
    EXPECT_EQ(cell->secondLineView()->backgroundColor(), UIColor::white(204.0 / 255));
    EXPECT_EQ(cell->secondBgView()->backgroundColor(), UIColor::whiteColor());
}

TEST_F(DefaultCellTest, SettersStoreWithoutAddingAndCityIdIsKept)
{
    auto label = UILabel::create();
    cell->setFirstLabel(label);
    EXPECT_EQ(cell->firstLabel(), label);
    // Setting a piece stores it without adding it to any view.
    EXPECT_EQ(label->superview(), nullptr);

    cell->setCityId(std::string("310100"));
    // The city id comes back exactly as set, wrapped in an optional.
    EXPECT_EQ(cell->cityId(), std::optional<std::string>("310100"));
}

}  // namespace
