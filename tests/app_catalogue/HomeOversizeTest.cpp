// The home screen against a back-end that sends too much: pictures of more pixels than
// are decoded keep the rows' placeholder (and leave the banner blank), and a list answer
// of long texts still fills the list while its debug log line stays short.
#include "platform/foundation/Log.h"
#include "platform/graphics/ImageCodecs.h"
#include "platform/graphics/UIImage.h"
#include "src/ui/DefaultCell.h"
#include "tests/app_catalogue/HomeFixture.h"
#include "tests/support/PngWriter.h"

namespace {

// A whole black one-bit grey PNG: a few kB for millions of pixels.
std::string blackPngOf(std::uint32_t width, std::uint32_t height)
{
    const std::vector<std::uint8_t> bytes = test_png::writePng([&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
            PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row((width + 7) / 8);
        for (std::uint32_t y = 0; y < height; ++y)
            png_write_row(png, row.data());
        png_write_end(png, nullptr);
    });
    return std::string(bytes.begin(), bytes.end());
}

FakeBackend::Reply picture(const std::string& bytes)
{
    FakeBackend::Reply reply = FakeBackend::Reply::text(bytes);
    reply.contentType = "image/png";
    return reply;
}

class HomeOversizeTest : public HomeTest {
protected:
    std::shared_ptr<DefaultCell> productRow(long row)
    {
        return std::dynamic_pointer_cast<DefaultCell>(
            table().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 2)));
    }
};

TEST_F(HomeOversizeTest, PicturesPastThePixelBudgetLeaveThePlaceholderAndTheBannerBlank)
{
    // One column more than the decoders take: a whole, valid picture.
    const std::string bomb = blackPngOf(4097, 4096);
    static_assert(platform::gfx::maxDecodedPixels == 4096 * 4096);
    for (int product = 1; product <= 7; ++product)
        backend.script("/images/products/p" + std::to_string(product) + "-list.png", picture(bomb));
    for (int poster = 1; poster <= 7; ++poster)
        backend.script("/images/posters/banner-" + std::to_string(poster) + ".png", picture(bomb));
    openLoaded();
    window->layoutIfNeeded();

    ASSERT_EQ(table().numberOfRowsInSection(2), 6);
    int rowsShown = 0;
    for (long row = 0; row < 6; ++row)
        if (auto cell = productRow(row)) {  // the rows on screen
            ++rowsShown;
            ASSERT_NE(cell->firstImageView()->image(), nullptr) << row;
            EXPECT_EQ(cell->firstImageView()->image()->name(), "placeholderImage") << row;
        }
    EXPECT_GT(rowsShown, 0);
    int pages = 0;
    for (const auto& page : home->bannerView()->scrollView()->subviews())
        if (auto button = std::dynamic_pointer_cast<UIButton>(page)) {
            ++pages;
            EXPECT_EQ(button->backgroundImageForState(UIControlStateNormal), nullptr);
        }
    EXPECT_GT(pages, 0);
}

TEST_F(HomeOversizeTest, AListOfLongTextsFillsTheListAndLogsABoundedLine)
{
    Json products = Json::array();
    for (int id = 1; id <= 6; ++id)
        products.push_back({{"id", id}, {"name", std::string(10000, 'n')}, {"vendor", std::string(10000, 'v')}});
    backend.script("product/list", FakeBackend::Reply::json({{"content", products}}));
    platform::LogCapture log;
    openLoaded();

    EXPECT_EQ(table().numberOfRowsInSection(2), 6);
    const std::string start = "-[MoraviViewController getProductList]";
    std::vector<std::string> lines;
    for (const std::string& line : log.lines())
        if (line.starts_with(start))
            lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    const std::size_t note = line.rfind("... (");
    ASSERT_NE(note, std::string::npos);
    EXPECT_EQ(note, platform::maxLogLineBytes);
    ASSERT_TRUE(line.ends_with(" bytes left out)"));
    // The texts alone are 120 kB; all but the first 16 kB are counted as left out.
    const long leftOut = std::stol(line.substr(note + 5));
    EXPECT_GT(leftOut + long(platform::maxLogLineBytes), 6 * 20000);
}

}  // namespace
