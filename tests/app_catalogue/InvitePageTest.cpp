// The invitation page as it shows: the title bar, the target panel and, once the share
// content has arrived, the card whose QR code a phone reads as the invitation link.
#include "platform/graphics/UIFont.h"
#include "platform/host/Screenshot.h"
#include "platform/uikit/UIButton.h"
#include "src/ui/InviteButton.h"
#include "tests/app_catalogue/InviteFixture.h"
#include "tests/app_catalogue/InviteQRReader.h"
#include "tests/app_catalogue/ProductFrames.h"

#include <algorithm>
#include <cmath>

namespace {

using graphics_test::Pixel;
using graphics_test::pixelAt;

class InvitePageTest : public InviteFixture {
protected:
    // topView is the share-target panel.
    UIView& panel() { return *invite->topView(); }

    // The panel's button tagged `tag` (the panel itself carries tag 0 too).
    UIButton* target(long tag)
    {
        // Searches only the panel's direct subviews and returns the first button with that tag, or
        // nullptr.
        for (auto& view : panel().subviews())
            if (auto* button = dynamic_cast<UIButton*>(view.get()); button && button->tag() == tag)
                return button;
        return nullptr;
    }

    // A view's frame in the card's coordinates.
    CGRect inCard(const UIView& view)
    {
        // A frame is given in its superview's coordinates, so it is converted from there.
        return invite->bottomView()->convertRectFromView(view.frame(), view.superview());
    }

    UIView* scanMark()
    {
        // The first view showing that image, or nullptr when none does.
        for (auto& view : platform::viewsShowingImage("scanImage"))
            return view.view;
        return nullptr;
    }
};

TEST_F(InvitePageTest, PanelOfSixTargetsBelowTheTitleBar)
{
    openInvite();
    EXPECT_EQ(platform::readScreen().screen, "InviteFriendViewController");
    EXPECT_TRUE(screenShows("邀请好友"));
    // The scroll view runs from below the 64-point title bar to the bottom: 667 − 64 = 603.
    expectFrame(invite->scrollView().get(), CGRectMake(0, 64, 375, 603), "scroll view");
    EXPECT_EQ(invite->scrollView()->backgroundColor(), UIColor::rgb255(238, 238, 238));
    expectFrame(&panel(), CGRectMake(0, 0, 375, 219), "panel");
    EXPECT_EQ(panel().backgroundColor(), UIColor::whiteColor());
    expectFrame(platform::viewsShowing("分享到").at(0).view, CGRectMake(0, 0, 375, 35), "label");
    expectFrame(platform::viewsShowingImage("lineImage").at(0).view, CGRectMake(0, 35, 375, 0.5), "line");

    for (long tag = 0; tag < 6; ++tag) {
        SCOPED_TRACE(kTargetTitles[tag]);
        UIButton* button = target(tag);
        ASSERT_NE(button, nullptr);
        EXPECT_NE(dynamic_cast<InviteButton*>(button), nullptr);
        // Three columns of 125 points. The first row sits at 35 (label) + 0.5 (line) + 11 = 46.5,
        // and the second 83 points lower at 129.5, leaving 11 points below the 72-point buttons.
        expectFrame(button, CGRectMake(125.0 * double(tag % 3), tag < 3 ? 46.5 : 129.5, 125, 72), "target");
        EXPECT_EQ(button->titleForState(UIControlStateNormal), kTargetTitles[tag]);
        EXPECT_EQ(button->titleColorForState(UIControlStateNormal), UIColor::rgb255(89, 89, 89));
        EXPECT_EQ(button->titleLabel()->font().pointSize, 13);
        EXPECT_EQ(
            button->imageForState(UIControlStateNormal), UIImage::imageNamed("shareButton_" + std::to_string(tag)));
    }
}

TEST_F(InvitePageTest, CardWithTheQRCodeOfTheLinkShowsOnceTheContentArrives)
{
    openInvite();
    auto card = invite->bottomView();
    // 17-point margins on a 375-point screen give 341. y is the 219-point panel plus a 12-point
    // gap.
    expectFrame(card.get(), CGRectMake(17, 231, 341, 291), "card");
    EXPECT_EQ(card->superview(), invite->scrollView().get());
    EXPECT_EQ(card->layer().cornerRadius, 10);
    EXPECT_TRUE(screenShows("扫描下方二维码关注Moravi最新动态"));
    expectFrame(
        platform::viewsShowing("扫描下方二维码关注Moravi最新动态").at(0).view, CGRectMake(0, 20, 341, 18), "caption");
    ASSERT_NE(scanMark(), nullptr);
    // Centred on the card: (341 − 29) / 2 = 156.
    EXPECT_EQ(inCard(*scanMark()), CGRectMake(156, 248, 29, 29));

    auto qr = invite->qrCodeView();
    ASSERT_NE(qr, nullptr);
    // Centred too: (341 − 177) / 2 = 82.
    EXPECT_EQ(inCard(*qr), CGRectMake(82, 56, 177, 177));
    EXPECT_EQ(qr->layer().borderColor, UIColor::redColor());
    EXPECT_EQ(qr->layer().borderWidth, 4);
    EXPECT_EQ(qr->layer().cornerRadius, 6);
    // Panel, gap, card and a bottom gap: 219 + 12 + 291 + 12 = 534.
    EXPECT_EQ(invite->scrollView()->contentSize().height, 219 + 12 + 291 + 12);

    // What a phone held to the screen reads.
    const auto screen = platform::captureScreen();
    ASSERT_NE(screen, nullptr);
    // Decodes the captured pixels, so the check covers what is drawn, not just the model.
    EXPECT_EQ(readQRCodes(*screen), std::vector<std::string>{demoLink()});
}

TEST_F(InvitePageTest, OnAShortScreenTheLengthsScaleAndTheCodeScrollsWithItsCard)
{
    ASSERT_TRUE(launch(DeviceProfile::iphone4s()));
    openInvite();
    // Heights and the code's size scale by s = 568/667 ≈ 0.85, while widths follow the 320-point
    // screen.
    const double s = 568.0 / 667;
    expectFrame(&panel(), CGRectMake(0, 0, 320, 219 * s), "panel");
    // The label height scales, but the half-point line and the 11-point gap do not.
    expectFrame(target(0), CGRectMake(0, 35 * s + 0.5 + 11, 320.0 / 3, 72 * s), "first row");
    expectFrame(target(5), CGRectMake(640.0 / 3, 35 * s + 0.5 + 11 + 83 * s, 320.0 / 3, 72 * s), "second row");
    // 320 − 2 × 17 = 286 wide.
    expectFrame(invite->bottomView().get(), CGRectMake(17, 219 * s + 12, 286, 291 * s), "card");
    EXPECT_NEAR(inCard(*invite->qrCodeView()).size.width, 177 * s, 0.01);

    // 510 s + 24 points of content in 416 points: it scrolls, and the code stays on its card.
    auto scroll = invite->scrollView();
    EXPECT_GT(scroll->contentSize().height, scroll->frame().size.height);
    const CGRect before = invite->qrCodeView()->convertRectToView(invite->qrCodeView()->bounds(), nullptr);
    // Scrolling 40 points must move the code's on-screen rectangle by the same 40.
    scroll->setContentOffset(CGPointMake(0, 40));
    const CGRect after = invite->qrCodeView()->convertRectToView(invite->qrCodeView()->bounds(), nullptr);
    EXPECT_NEAR(after.origin.y, before.origin.y - 40, 0.01);
}

// A phone's camera needs light all around a code: four modules of it between the code and
// the red frame, measured in the pixels of the screen, on every screen.
TEST_F(InvitePageTest, TheCodeKeepsFourModulesOfLightInsideItsFrameOnEveryScreen)
{
    for (const DeviceProfile& profile :
        {DeviceProfile::iphone6(), DeviceProfile::iphone4s(), DeviceProfile::iphone6plus()}) {
        // Each profile gets a fresh launch and a fresh page.
        SCOPED_TRACE(profile.name);
        ASSERT_TRUE(launch(profile));
        closePromotion();
        openInvite();
        const auto screen = platform::captureScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(readQRCodes(*screen), std::vector<std::string>{demoLink()});

        // The frame's inside, in pixels.
        auto qr = invite->qrCodeView();
        const double scale = profile.scale;
        const CGRect frame = qr->convertRectToView(qr->bounds(), nullptr);
        // The border width in points times the screen scale gives its width in pixels.
        const double border = qr->layer().borderWidth * scale;
        const int insideLeft = int(std::lround(frame.minX() * scale + border));
        const int insideTop = int(std::lround(frame.minY() * scale + border));
        const int insideRight = int(std::lround(frame.maxX() * scale - border));
        const int insideBottom = int(std::lround(frame.maxY() * scale - border));
        const auto dark = [&](int x, int y) {
            const Pixel p = pixelAt(*screen, x, y);
            return p.r < 128 && p.g < 128 && p.b < 128;
        };
        // The bounds start inverted, so the first dark pixel sets all four. left < right then
        // holds only if something dark was found.
        int left = insideRight, top = insideBottom, right = insideLeft, bottom = insideTop;
        for (int y = insideTop; y < insideBottom; ++y)
            for (int x = insideLeft; x < insideRight; ++x)
                if (dark(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
        ASSERT_LT(left, right);
        // The top edge of the upper left finder pattern is seven modules long (measured a
        // pixel below the code's edge, which may be shaded where it falls between pixels).
        int finder = 0;
        // Counts dark pixels rightward along the row one pixel below the code's top edge.
        while (left + finder < right && dark(left + finder, top + 1))
            ++finder;
        // A 14-pixel run gives 2-pixel modules.
        const double module = finder / 7.0;
        EXPECT_GE(module, 2) << "every module a few pixels wide";
        const double margins[] = {double(left - insideLeft), double(top - insideTop), double(insideRight - right),
            double(insideBottom - bottom)};
        for (double margin : margins)
            EXPECT_GE(margin, 4 * module - 1) << "module " << module << " px";
        // Releases the page before the next profile is launched.
        invite.reset();
    }
}

TEST_F(InvitePageTest, AnEmptyLinkLeavesTheRedFrameEmpty)
{
    // The third text is the link. Left empty, the code view has no image while its 4-point red
    // border stays.
    backend.script(kSharePath, shareAnswer({kShareImagePath, kDemoText, ""}));
    openInvite();
    ASSERT_NE(invite->qrCodeView(), nullptr);
    EXPECT_EQ(invite->qrCodeView()->image(), nullptr);
    EXPECT_EQ(invite->qrCodeView()->layer().borderWidth, 4);
}

}  // namespace
