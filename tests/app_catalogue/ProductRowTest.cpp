// A product's row: the price line's sizes and colours, the "ended" stamp, the short
// address, which image the list shows, the places of the pieces, and records whose
// fields are missing or of the wrong type.
#include "src/catalogue/home/ProductRow.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/UIImage.h"
#include "platform/graphics/Utf16Index.h"
#include "platform/uikit/ViewRenderer.h"
#include "tests/app_catalogue/HomeFixture.h"
#include "tests/graphics/Pixels.h"

#include <pango/pango.h>

namespace {

// Bottom and right edges of a rect, used for checks that one piece sits against another.
CGFloat bottomOf(CGRect r)
{
    return r.origin.y + r.size.height;
}
CGFloat rightOf(CGRect r)
{
    return r.origin.x + r.size.width;
}

// kRed colours the gift count, and also the free price while the product is active. kGrey colours
// the free price of an ended product and the rest of the line.
const UIColor kRed = UIColor::rgb255(218, 18, 2);
const UIColor kGrey = UIColor::white(178.0 / 255);

// activeStatus −1 marks an ended product: a grey free price and a visible stamp. surplusNumber is
// a Json so that tests can pass a string or another type.
Json product(long activeStatus, const Json& surplusNumber)
{
    return {{"id", 1}, {"name", "竹纤维毛巾"}, {"brand", {{"name", "洁美"}}}, {"vendor", "青城百货"},
        {"marketPrice", 29}, {"surplusNumber", surplusNumber}, {"activeStatus", activeStatus},
        {"simpleAddress", "地址：新城区中山东路12号"},
        {"productImages", Json::array({{{"type", 0}, {"path", "/images/products/p1-list.png"}}})}};
}

using ProductRowTest = CatalogueTest;

TEST_F(ProductRowTest, PriceLineShowsTheFreePriceTheStruckPriceAndTheStockInRed)
{
    for (long activeStatus : {0L, -1L}) {
        const NSAttributedString text = ProductRow::priceText(product(activeStatus, 12));
        // Index 0 is "￥" and index 1 is the "0", which alone is 18 points. Indices 6–9 are the
        // four spaces and 10–11 are "剩余", so indices 12 and 13 are the digits of "12", the only
        // red characters after index 1.
        ASSERT_EQ(text.string(), "￥0 ￥29    剩余12份");
        const UIColor free = activeStatus == -1 ? kGrey : kRed;
        EXPECT_EQ(text.attributesAtIndex(0).font, UIFont::systemFontOfSize(12));
        EXPECT_EQ(text.attributesAtIndex(0).foregroundColor, free);
        EXPECT_EQ(text.attributesAtIndex(1).font, UIFont::systemFontOfSize(18));
        EXPECT_EQ(text.attributesAtIndex(1).foregroundColor, free);
        for (std::size_t i = 2; i < text.length(); ++i) {
            const bool stock = i == 12 || i == 13;
            EXPECT_EQ(text.attributesAtIndex(i).font, UIFont::systemFontOfSize(12)) << i;
            EXPECT_EQ(text.attributesAtIndex(i).foregroundColor, stock ? kRed : kGrey) << i;
        }
    }
}

TEST_F(ProductRowTest, ListImageIsTheLastOfTypeZeroElseTheImagePath)
{
    // The last entry of type 0, numeric or "0", wins. Otherwise imagePath is used. Entries that
    // are not records, or that have no path, are passed over, and when nothing remains the result
    // is nullopt.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {R"({"productImages": [{"type": 0, "path": "/a"}, {"type": 2, "path": "/p"}, {"type": "0", "path": "/b"}]})",
            "/b"},
        {R"({"productImages": [{"type": 2, "path": "/p"}], "imagePath": "/i"})", "/i"},
        {R"({"productImages": "none", "imagePath": "/i"})", "/i"},
        {R"({"productImages": [null, 3, {"type": 0}]})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto& [record, path] : cases)
        EXPECT_EQ(ProductRow::listImagePath(Json::parse(record)), path) << record;
}

TEST_F(ProductRowTest, PiecesSitWhereTheRowPlacesThem)
{
    auto cell = DefaultCell::create(UITableViewCellStyle::Default, "product");
    // The row is laid out at 375×124.
    cell->setFrame(CGRectMake(0, 0, 375, 124));
    ProductRow::configure(*cell, product(-1, 12));
    cell->ViewBack()->layoutIfNeeded();

    EXPECT_EQ(cell->ViewBack()->frame(), CGRectMake(0, 0, 375, 124));
    EXPECT_EQ(cell->firstImageView()->frame(), CGRectMake(12, 9, 111, 106));
    EXPECT_EQ(cell->firstLabel()->text(), "洁美-竹纤维毛巾");
    EXPECT_EQ(cell->firstLabel()->frame().origin, CGPointMake(138, 15));
    EXPECT_EQ(cell->secondLabel()->text(), "青城百货");
    EXPECT_EQ(cell->secondLabel()->frame().origin.x, 138);
    EXPECT_EQ(cell->secondLabel()->frame().origin.y, bottomOf(cell->firstLabel()->frame()) + 5);
    const CGRect price = cell->thirdLabel()->frame();
    EXPECT_EQ(price.origin.x, 138);
    EXPECT_EQ(rightOf(price), 375 - 15);
    const CGRect strike = cell->secondLineView()->frame();
    EXPECT_GT(strike.origin.x, 138 + 20) << "after \"￥0 \"; where exactly: StrikeLineCoversExactlyTheMarketPrice";
    // The strike line's bottom sits 8 points above the bottom of the price label.
    EXPECT_EQ(bottomOf(strike), bottomOf(price) - 8);
    EXPECT_EQ(strike.size.height, 1);
    EXPECT_GT(strike.size.width, 0);

    EXPECT_EQ(cell->thirdImageView()->alpha(), 1);
    // The stamp is an 80-point square centred on the 111×106 image: x = 12 + 15.5 = 27.5 and y = 9
    // + 13 = 22.
    EXPECT_EQ(cell->thirdImageView()->frame(), CGRectMake(12 + (111 - 80) / 2.0, 9 + (106 - 80) / 2.0, 80, 80));
    // The pin icon is 10.4×13 and sits 15 points above the bottom, at y = 124 − 15 − 13 = 96. The
    // address starts 5 points after it, at x = 153.4.
    EXPECT_EQ(cell->secondImageView()->frame(), CGRectMake(138, 124 - 15 - 13, 10.4, 13));
    EXPECT_EQ(cell->fifthLabel()->text(), "新城区中山东路12号");
    EXPECT_DOUBLE_EQ(cell->fifthLabel()->frame().origin.x, 138 + 10.4 + 5);
    // The 0.5-point separator sits on the row's bottom edge, at y = 124 − 0.5.
    EXPECT_EQ(cell->firstLineView()->frame(), CGRectMake(0, 123.5, 375, 0.5));

    // A reused cell takes the next product's look.
    ProductRow::configure(*cell, product(0, 3));
    // Reconfiguring hides the stamp again and rewrites the price line with the new count.
    EXPECT_EQ(cell->thirdImageView()->alpha(), 0);
    EXPECT_EQ(cell->thirdLabel()->attributedText()->string(), "￥0 ￥29    剩余3份");
}

// Where the characters [from, to) (UTF-16 indices) of a one-line text lie, in points from
// its left edge: their logical extent in a Pango layout of the text in its runs' fonts.
std::pair<double, double> logicalExtent(const NSAttributedString& text, std::size_t from, std::size_t to)
{
    // Pango indexes by UTF-8 bytes, while the text's ranges are UTF-16 units. "￥" is one unit but
    // three bytes, so every offset goes through byteOffset.
    const platform::gfx::Utf16Index index = platform::gfx::indexUtf16(text.string());
    PangoLayout* layout = pango_layout_new(platform::gfx::sharedPangoContext());
    pango_layout_set_text(layout, index.utf8.c_str(), int(index.utf8.size()));
    PangoAttrList* fonts = pango_attr_list_new();
    // Each run's font becomes an attribute over that run's byte range, so the layout measures with
    // the same fonts the label uses.
    for (const NSAttributedString::Run& run : text.runs()) {
        PangoAttribute* font =
            pango_attr_font_desc_new(platform::gfx::sharedFontDescription(run.attributes.font.value()));
        font->start_index = unsigned(index.byteOffset(run.range.location));
        font->end_index = unsigned(index.byteOffset(run.range.location + run.range.length));
        pango_attr_list_insert(fonts, font);
    }
    pango_layout_set_attributes(layout, fonts);
    // The layout holds its own reference to the list, so it can be released here.
    pango_attr_list_unref(fonts);
    PangoRectangle first, after;
    pango_layout_index_to_pos(layout, int(index.byteOffset(from)), &first);
    pango_layout_index_to_pos(layout, int(index.byteOffset(to)), &after);
    g_object_unref(layout);
    // Each position is the x of a character's leading edge in Pango units. Dividing by PANGO_SCALE
    // gives points, and the end uses the character after the range.
    return {double(first.x) / PANGO_SCALE, double(after.x) / PANGO_SCALE};
}

// The box of the pixels that differ between two pictures of one size; none when none do.
std::optional<graphics_test::Box> differenceBox(const UIImage& a, const UIImage& b)
{
    std::optional<graphics_test::Box> box;
    for (int y = 0; y < a.pixelHeight(); ++y)
        for (int x = 0; x < a.pixelWidth(); ++x) {
            if (graphics_test::pixelAt(a, x, y) == graphics_test::pixelAt(b, x, y))
                continue;
            // The box starts at the first differing pixel and grows to cover every later one. x1
            // and y1 are exclusive.
            if (!box)
                box = graphics_test::Box{x, y, x + 1, y + 1};
            box->x0 = std::min(box->x0, x), box->y0 = std::min(box->y0, y);
            box->x1 = std::max(box->x1, x + 1), box->y1 = std::max(box->y1, y + 1);
        }
    return box;
}

// The strike line as drawn at scale 2 against the market price "￥<price>" in the price
// line: it runs from the yen sign's left edge to the last digit's right edge (Pango's
// logical extent, within a pixel or so), covers all of their ink, and crosses the glyphs.
TEST_F(ProductRowTest, StrikeLineCoversExactlyTheMarketPrice)
{
    // The prices include a decimal, four digits and a string, so the line must follow text of
    // different widths.
    const std::pair<Json, std::string> prices[] = {{29, "29"}, {18.5, "18.5"}, {1288, "1288"}, {"0.99", "0.99"}};
    for (const auto& [marketPrice, shown] : prices) {
        SCOPED_TRACE(shown);
        Json record = product(0, 12);
        record["marketPrice"] = marketPrice;
        auto cell = DefaultCell::create(UITableViewCellStyle::Default, "product");
        cell->setFrame(CGRectMake(0, 0, 375, 124));
        ProductRow::configure(*cell, record);
        auto back = cell->ViewBack();
        back->layoutIfNeeded();

        // The line: what the row draws with it less what it draws without it.
        auto withLine = renderView(*back, 2);
        // A second render without the line means the difference is exactly the line's pixels.
        cell->secondLineView()->setHidden(true);
        const auto strike = differenceBox(*withLine, *renderView(*back, 2));
        ASSERT_TRUE(strike);

        // "￥<price>" starts after "￥0 " (three characters).
        auto label = cell->thirdLabel();
        // The range skips three characters for "￥0 " and one for the yen sign, then covers the
        // digits. For "18.5" that is 3 + 1 + 4 = 8, so the characters [3, 8) are measured.
        const std::size_t struckEnd = 3 + 1 + shown.size();
        const CGPoint origin = label->frame().origin;
        const auto [from, to] = logicalExtent(*label->attributedText(), 3, struckEnd);
        // Label points are doubled to match the scale-2 picture, with 1.5 pixels of slack.
        EXPECT_NEAR(strike->x0, (origin.x + from) * 2, 1.5);
        EXPECT_NEAR(strike->x1, (origin.x + to) * 2, 1.5);

        // The glyphs' ink: the label drawn with every other character clear.
        NSMutableAttributedString onlyThePrice(*label->attributedText());
        // Everything but the market price is drawn clear, so inkBox sees only those glyphs.
        onlyThePrice.addAttribute(NSForegroundColorAttributeName, UIColor::clearColor(), NSMakeRange(0, 3));
        onlyThePrice.addAttribute(NSForegroundColorAttributeName, UIColor::clearColor(),
            NSMakeRange(struckEnd, onlyThePrice.length() - struckEnd));
        label->setAttributedText(onlyThePrice);
        const auto ink = graphics_test::inkBox(*renderView(*label, 2));
        ASSERT_TRUE(ink);
        EXPECT_LE(strike->x0, origin.x * 2 + ink->x0);
        EXPECT_GE(strike->x1, origin.x * 2 + ink->x1);
        // The line lies strictly inside the glyphs' ink vertically, so it crosses them rather than
        // running above or below.
        EXPECT_GT(strike->y0, origin.y * 2 + ink->y0);
        EXPECT_LT(strike->y1, origin.y * 2 + ink->y1);
    }
}

TEST_F(ProductRowTest, FieldsOfTheWrongTypeShowEmptyTexts)
{
    const Json odd = Json::parse(R"({"name": 5, "brand": "x", "vendor": null, "marketPrice": [1],
        "surplusNumber": {"n": 1}, "activeStatus": "ended", "simpleAddress": false, "productImages": {"type": 0}})");
    // The wrong-typed record, a null and an array all leave empty parts in the price line, a
    // hidden stamp and no address.
    for (const Json& record : {odd, Json(nullptr), Json::array()}) {
        auto cell = DefaultCell::create(UITableViewCellStyle::Default, "product");
        ProductRow::configure(*cell, record);
        cell->ViewBack()->layoutIfNeeded();
        EXPECT_EQ(cell->thirdLabel()->attributedText()->string(), "￥0 ￥    剩余份") << record.dump();
        EXPECT_EQ(cell->thirdImageView()->alpha(), 0) << record.dump();
        EXPECT_EQ(cell->fifthLabel()->text(), "") << record.dump();
    }
    // A decimal market price and a gift count given as a string are both shown as written.
    EXPECT_EQ(ProductRow::priceText(Json::parse(R"({"marketPrice": 18.5, "surplusNumber": "7"})")).string(),
        "￥0 ￥18.5    剩余7份");
}

}  // namespace
