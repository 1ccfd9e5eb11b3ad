// The images the catalogue, ticket and invitation screens name are in the application's bundle, drawn
// for the frames that show them, sharp on 3x screens, and see-through where they lie over
// other content.
#include "tests/app_ui/UiTestPrinters.h"
#include "tests/graphics/BundleImagesFixture.h"

#include <span>

namespace {

using graphics_test::BundleImage;
using Table = std::span<const BundleImage>;

// The shell around every screen: the tab bar's icons and the base screen's title bar.
const BundleImage shellImages[] = {
    {"moravi", {25, 25}},
    {"moravi_click", {25, 25}},
    {"wodquan", {25, 25}},
    {"wodquan_click", {25, 25}},
    {"ostrel", {25, 25}},
    {"ostrel_click", {25, 25}},
    {"titleBg", {375, 64}},
    {"System_Nav_Back_btn", {7, 12}},
};

// Home list, its category strip and rows, and the product page.
const BundleImage catalogueImages[] = {
    {"cityChoose", {12, 6.5}},
    {"location", {14, 14}},
    {"productType_1", {57, 57}},
    {"productType_2", {57, 57}},
    {"productType_3", {57, 57}},
    {"profuctType_normal", {125, 103}},
    {"productSelect_1", {125, 103}},
    {"productSelect_2", {125, 103}},
    {"productSelect_3", {125, 103}},
    {"placeholderImage", {120, 120}},
    {"alreadyEndicon", {80, 80}},
    {"locationIcon", {10.4, 13}},
    {"getProduct_normal", {375, 50}},
    {"getProduct_height", {375, 50}},
};

// The ticket tab's menu and the usable and expired ticket lists.
const BundleImage ticketImages[] = {
    {"userHead", {14, 14}},
    {"rightCell", {7, 12}},
    {"myTicketCell_0", {22, 22}},
    {"myTicketCell_1", {22, 22}},
    {"myTicketCell_2", {22, 22}},
    {"myTicketCell_3", {22, 22}},
    {"myTicketCell_4", {22, 22}},
    {"usableTicket", {321, 140}},
    {"unUsableTicket", {321, 140}},
    {"receiveButton", {66, 25}},
    {"deleteTicket", {37, 25}},
    {"statu1", {66, 25}},
    {"statu-1", {66, 25}},
};

// The floating promotion's close button, normal and selected.
const BundleImage promotionImages[] = {
    {"jumpBtnicon_1", {100, 50}},
    {"jumpBtnicon", {100, 50}},
};

// The invitation page's share targets, the hairline under its heading (also between the
// alliance's contacts) and the scan mark.
const BundleImage inviteImages[] = {
    {"shareButton_0", {52, 52}},
    {"shareButton_1", {52, 52}},
    {"shareButton_2", {52, 52}},
    {"shareButton_3", {52, 52}},
    {"shareButton_4", {52, 52}},
    {"shareButton_5", {52, 52}},
    {"lineImage", {8, 1}},
    {"scanImage", {29, 29}},
};

using BundleImagesTest = BundleImagesFixture;

TEST_F(BundleImagesTest, EveryNamedImageLoadsAtTheSizeItIsDrawnFor)
{
    for (Table table :
        {Table(shellImages), Table(catalogueImages), Table(ticketImages), Table(promotionImages), Table(inviteImages)})
        expectLoadAtTheirSizes(table, 2);
}

TEST_F(BundleImagesTest, ScreenImagesHaveAVariantForThreeTimesScreens)
{
    DeviceProfile::setCurrent(DeviceProfile::iphone6plus());
    for (Table table : {Table(catalogueImages), Table(ticketImages), Table(promotionImages), Table(inviteImages)})
        expectLoadAtTheirSizes(table, 3);
}

TEST_F(BundleImagesTest, OverlaysAndShapedPicturesLetTheirGroundShowThrough)
{
    const ClearPixel pixels[] = {
        {"alreadyEndicon", {1, 1}, "the stamp lies over the product's picture"},
        {"cityChoose", {1, 6}, "the title bar shows beside the arrow"},
        {"location", {1, 13}, "the title bar shows beside the pin"},
        {"userHead", {1, 1}, "the title bar shows around the head"},
        {"usableTicket", {1, 66}, "the row shows through the ticket's notch"},
        {"unUsableTicket", {320, 66}, "the row shows through the ticket's notch"},
        {"rightCell", {6, 1}, "the row shows beside the arrow"},
        {"jumpBtnicon_1", {2, 2}, "the promotion picture shows around the close button"},
        {"shareButton_0", {1, 1}, "the panel shows around the round icon"},
        {"scanImage", {10, 10}, "the card shows inside the viewfinder"},
    };
    expectClear(pixels);
}

}  // namespace
