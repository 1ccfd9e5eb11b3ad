/*
 * Builds the panel shown once a phone-credit gift is granted: a GiftPanel panel with its header,
 * six title and value rows and a confirm button. rows turns the product record, the number and the
 * current date into GiftPanel::Row entries, and make lays them out. The panel has the same x, top,
 * width and height as the number form, so it covers that form exactly.
 */
#include "src/catalogue/product/PhoneCreditSuccessPanel.h"

#include "platform/foundation/Json.h"
#include "src/catalogue/product/GiftDates.h"
#include "src/catalogue/product/GiftPanel.h"
#include "src/core/Records.h"
#include "src/ui/ScreenFactors.h"
#include "src/ui/ScreenMetrics.h"

#include <vector>

namespace PhoneCreditSuccessPanel {
namespace {

// The rows with their places on the panel, in the design's scaled points.
std::vector<GiftPanel::Row> rows(
    const Json& product, const std::string& telephone, const NSDate& now, CGFloat X, CGFloat Y)
{
    // From the third row on, each row sits one step below the last from a base of 95*Y: 118, 141,
    // 164 and 187 with factor 1. The second row is 40 high from 73, ends at 113, and so stays
    // above them.
    const CGFloat step = 23 * Y;
    const CGFloat lower = 95 * Y;
    const CGFloat line = 18 * Y;
    const CGFloat titleWidth = 80 * X;
    return {
        {"客户电话：", telephone, 50 * Y, 50 * Y, 18, titleWidth},
        {"转发内容：", Records::textOrEmpty(product, "activityTitle"), 73 * Y, 73 * Y, 40 * Y, titleWidth},
        {"转发时间：", GiftDates::shareDay(now), lower + step, lower + step, line, titleWidth},
        {"获奖产品：", Records::textOrEmpty(product, "name"), lower + 2 * step, lower + 2 * step, line, titleWidth},
        {"提供商家：", Records::textOrEmpty(product, "vendor"), lower + 3 * step, lower + 3 * step, line, titleWidth},
        {"到账时间：", GiftDates::lastValidDay(now, Records::integer(product, "validDay")), lower + 4 * step,
            lower + 4 * step, line, titleWidth},
    };
}

}  // namespace

std::shared_ptr<UIView> make(
    const Json& product, const std::string& telephone, const NSDate& now, UIControl::Action confirm)
{
    const CGFloat X = platform::screenWidthFactor();
    const CGFloat Y = platform::screenHeightFactor();
    const CGFloat screenWidth = screenSize().width;
    // Same frame as the number form: x 30*X, unscaled top 120, the screen width less 60*X, height
    // 260*Y.
    auto panel = GiftPanel::makePanel(CGRectMake(30 * X, 120, screenWidth - 60 * X, 260 * Y));
    GiftPanel::addHeader(*panel, 20 * Y);
    GiftPanel::addRows(*panel, rows(product, telephone, now, X, Y), X, Y);
    // The button runs from 210*Y to 260*Y, the panel's bottom edge, and sits 15*X in from each
    // side.
    GiftPanel::addConfirmButton(
        *panel, CGRectMake(15 * X, 210 * Y, panel->frame().size.width - 30 * X, 50 * Y), std::move(confirm));
    return panel;
}

}  // namespace PhoneCreditSuccessPanel
