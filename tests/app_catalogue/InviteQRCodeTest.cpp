// The invitation link as a QR code: it reads back as the link at every screen scale, its
// modules are equal whole pixels of solid black on a transparent ground, and the quiet
// zone around them is at least four modules wide inside any frame over the image's edge.
#include "src/core/QRCodeImage.h"
#include "tests/app_catalogue/InviteQRReader.h"
#include "tests/support/PlatformTest.h"

#include <qrencode.h>

#include <algorithm>
#include <cmath>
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

// Sizes of the invitation's code on the three screens, with and without a frame over its edge.
TEST_F(InviteQRCodeTest, ModulesAreEqualWholePixelsOfBlackOnClearInsideFourModulesOfQuietZone)
{
    const std::string link = "http://127.0.0.1:8080/pages/invite.html";
    const int modules = modulesOf(link);
    struct Case {
        CGFloat side, scale, frame;
    };
    const Case cases[] = {
        {177, 2, 0}, {177, 2, 4}, {177 * 568.0 / 667, 2, 4}, {177 * 736.0 / 667, 3, 4}, {150, 1, 0}, {150, 1, 4}};
    const Pixel clear{0, 0, 0, 0};
    const Pixel black{0, 0, 0, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + " @" + std::to_string(c.scale) + " frame " + std::to_string(c.frame));
        const auto image = QRCodeImage::imageForText(link, c.side, c.scale, c.frame);
        ASSERT_NE(image, nullptr);
        const int pixels = image->pixelWidth();
        int left = pixels, top = pixels, right = 0, bottom = 0;
        bool onlyTwoKinds = true;
        for (int y = 0; y < pixels; ++y)
            for (int x = 0; x < pixels; ++x) {
                const Pixel p = pixelAt(*image, x, y);
                onlyTwoKinds = onlyTwoKinds && (p == clear || p == black);
                if (p == black) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
            }
        EXPECT_TRUE(onlyTwoKinds) << "no module edge is blurred";
        // The finder patterns mark the code's corners: its ink spans all its modules.
        const int module = (right - left) / modules;
        ASSERT_GE(module, 1);
        EXPECT_EQ(right - left, module * modules);
        EXPECT_EQ(bottom - top, module * modules);
        EXPECT_EQ(pixelAt(*image, left + module / 2, top + module / 2), black) << "the finder's corner";
        const int quiet = int(std::ceil(c.frame * c.scale)) + QRCodeImage::kQuietModules * module;
        for (int margin : {left, top, pixels - right, pixels - bottom})
            EXPECT_GE(margin, quiet);
        EXPECT_EQ(readQRCodes(*image), std::vector<std::string>{link});
    }
}

TEST_F(InviteQRCodeTest, NoImageForNoTextOrNoRoom)
{
    EXPECT_EQ(QRCodeImage::imageForText("", 177, 2), nullptr);
    EXPECT_EQ(QRCodeImage::imageForText("http://a.b/", 0, 2), nullptr);
    EXPECT_EQ(QRCodeImage::imageForText("http://a.b/", 177, 0), nullptr);
    // More than the largest version holds.
    EXPECT_EQ(QRCodeImage::imageForText(std::string(3000, 'x'), 177, 2), nullptr);
    // 21 modules and two quiet zones of 4 need 29 pixels inside the frame.
    ASSERT_EQ(modulesOf("http://a.b/"), 21);
    EXPECT_NE(QRCodeImage::imageForText("http://a.b/", 29, 1), nullptr);
    EXPECT_EQ(QRCodeImage::imageForText("http://a.b/", 28, 1), nullptr);
    EXPECT_NE(QRCodeImage::imageForText("http://a.b/", 37, 1, 4), nullptr);
    EXPECT_EQ(QRCodeImage::imageForText("http://a.b/", 37, 1, 4.5), nullptr);
}

}  // namespace
