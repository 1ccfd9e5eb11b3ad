/*
 * Builds the panel for a granted ordinary gift. make scales the design's points by the screen's
 * width and height factors and asks GiftPanel for the framed panel. It then adds, in order, the
 * header, the seven rows from rows(), the centred expiry footer and the confirm button, each
 * placed against the panel's own width. rows() reads the product's fields as text and counts both
 * dates from the one `now` passed in, so the share day and the last valid day agree.
 */
#include "src/catalogue/product/ProductSuccessPanel.h"

#include "platform/foundation/Json.h"
#include "platform/uikit/UILabel.h"
#include "src/catalogue/product/GiftDates.h"
#include "src/catalogue/product/GiftPanel.h"
#include "src/catalogue/product/ProductGiftRules.h"
#include "src/core/Records.h"
#include "src/ui/ScreenFactors.h"
#include "src/ui/ScreenMetrics.h"

#include <vector>

namespace ProductSuccessPanel {
namespace {

// The rows with their places on the panel, in the design's scaled points.
std::vector<GiftPanel::Row> rows(const Json& product, const NSDate& now, CGFloat X, CGFloat Y)
{
    // With Y = 1 the upper rows fall at 95, 118, 141 and 164. The address row's 60-point height,
    // counted from upper + 2 * step (141), ends exactly at lower (201), where the telephone row
    // begins.
    const CGFloat step = 23 * Y;
    const CGFloat upper = 95 * Y;
    const CGFloat lower = 201 * Y;
    const CGFloat line = 18 * Y;
    return {
        {"转发内容：", Records::textOrEmpty(product, "activityTitle"), 55 * Y, 50 * Y, 40, 80 * X},
        {"转发时间：", GiftDates::shareDay(now), upper, upper, line, 80 * X},
        {"获奖产品：", Records::textOrEmpty(product, "name"), upper + step, upper + step, line, 80 * X},
        {"提供商家：", Records::textOrEmpty(product, "vendor"), upper + 2 * step, upper + 2 * step, line, 80 * X},
        // A one-line address sits level with its title; a longer one wraps below it.
        {"领取地址：", ProductGift::fetchAddress(product), upper + 3 * step, upper + 2 * step, 60 * Y, 80 * X},
        {"领取电话：", Records::textOrEmpty(product, "fetchTelephone"), lower, lower, line, 100 * X},
        {"领取有效期：", GiftDates::lastValidDay(now, Records::integer(product, "validDay")), lower + step,
            lower + step, line, 100 * X},
    };
}

}  // namespace

std::shared_ptr<UIView> make(const Json& product, const NSDate& now, UIControl::Action confirm)
{
    const CGFloat X = platform::screenWidthFactor();
    const CGFloat Y = platform::screenHeightFactor();
    const CGFloat screenWidth = screenSize().width;
    // The margins and height scale, but the top of 120 does not. Each side keeps 30 scaled points
    // free.
    auto panel = GiftPanel::makePanel(CGRectMake(30 * X, 120, screenWidth - 60 * X, 340 * Y));
    const CGFloat width = panel->frame().size.width;

    GiftPanel::addHeader(*panel, 20 * Y);
    GiftPanel::addRows(*panel, rows(product, now, X, Y), X, Y);
    // The footer spans the whole panel width so that centring its text centres it on the panel.
    auto footer = GiftPanel::addLabel(
        *panel, CGRectMake(0, 260 * Y, width, 16 * Y), "逾期未领 自动作废", GiftPanel::kPlainFontSize);
    footer->setTextAlignment(NSTextAlignment::Center);
    // The confirm button is inset 15 scaled points on each side, so it is 30 * X narrower than the
    // panel.
    GiftPanel::addConfirmButton(*panel, CGRectMake(15 * X, 290 * Y, width - 30 * X, 50 * Y), std::move(confirm));
    return panel;
}

}  // namespace ProductSuccessPanel
