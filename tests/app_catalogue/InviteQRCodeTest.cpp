// The invitation link as a QR code: it reads back as the link at every screen scale, its
// modules are whole pixels of solid black on a transparent ground, and the quiet zone
// around them is three modules wide.
#include "src/core/QRCodeImage.h"
#include "tests/app_catalogue/InviteQRReader.h"
#include "tests/support/PlatformTest.h"

#include <qrencode.h>

#include <memory>

namespace {

using graphics_test::Pixel;
using graphics_test::pixelAt;

class InviteQRCodeTest : public PlatformTest {};

// The modules per side that the encoder gives the text.
int modulesOf(const std::string& text)
{
    QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    const int width = code ? code->width : 0;
    QRcode_free(code);
    return width;
}

TEST_F(InviteQRCodeTest, ReadsBackAsTheTextAtEveryScale)
{
    const std::string longLink = "http://127.0.0.1:8080/pages/invite.html?from=" + std::string(180, 'a');
    struct Case {
        std::string text;
        CGFloat side, scale;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/pages/invite.html", 150, 1}, {"http://127.0.0.1:8080/pages/invite.html", 177, 2},
        {"http://127.0.0.1:8080/pages/invite.html", 151, 3},  // 177 points on a 480-point-high screen
        {"HTTP://Example.com/Invite?Code=AbC", 177, 2},       // letter case is kept
        {longLink, 177, 2},                                   // a larger version
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " @" + std::to_string(c.scale));
        const auto image = QRCodeImage::imageForText(c.text, c.side, c.scale);
        ASSERT_NE(image, nullptr);
        EXPECT_NEAR(image->size().width, c.side, 0.5 / c.scale);
        EXPECT_EQ(image->scale(), c.scale);
        EXPECT_EQ(readQRCodes(*image), std::vector<std::string>{c.text});
    }
}

TEST_F(InviteQRCodeTest, ModulesAreSolidBlackOnClearWithAThreeModuleQuietZone)
{
    const std::string link = "http://127.0.0.1:8080/pages/invite.html";
    const auto image = QRCodeImage::imageForText(link, 177, 2);
    ASSERT_NE(image, nullptr);
    const int pixels = image->pixelWidth();
    const double module = double(pixels) / (modulesOf(link) + 2 * QRCodeImage::kQuietModules);
    const Pixel clear{0, 0, 0, 0};
    const Pixel black{0, 0, 0, 255};

    int inked = 0;
    bool onlyTwoKinds = true;
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            const Pixel p = pixelAt(*image, x, y);
            onlyTwoKinds = onlyTwoKinds && (p == clear || p == black);
            const bool inQuietZone =
                x < 3 * module - 1 || y < 3 * module - 1 || x > pixels - 3 * module || y > pixels - 3 * module;
            if (inQuietZone) {
                EXPECT_EQ(p, clear) << x << ", " << y;
            }
            inked += p == black;
        }
    EXPECT_TRUE(onlyTwoKinds) << "no module edge is blurred";
    EXPECT_GT(inked, 0);
    // The finder pattern's corner: the first module of the first row, right after the quiet zone.
    const int corner = int(3 * module + module / 2);
    EXPECT_EQ(pixelAt(*image, corner, corner), black);
}

TEST_F(InviteQRCodeTest, NoImageForNoTextOrNoRoom)
{
    EXPECT_EQ(QRCodeImage::imageForText("", 177, 2), nullptr);
    EXPECT_EQ(QRCodeImage::imageForText("http://a.b/", 0, 2), nullptr);
    EXPECT_EQ(QRCodeImage::imageForText("http://a.b/", 177, 0), nullptr);
    // More than the largest version holds.
    EXPECT_EQ(QRCodeImage::imageForText(std::string(3000, 'x'), 177, 2), nullptr);
}

}  // namespace
