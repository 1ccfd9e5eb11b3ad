/*
 * Draws the status bar's content, which is five signal dots and the carrier's name at the left,
 * the time centred and a full battery at the right, all in one ink taken from the front screen's
 * preferred style. It also reports the area each part covers. The position helpers (carrierLeft,
 * timeLeft, batteryLeft) serve both the drawing and statusBarParts, so the reported areas match
 * where the ink lands. drawStatusBar draws nothing while the application hides the bar, but
 * statusBarParts does not check that.
 */
#include "platform/host/StatusBar.h"

#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/NSStringDrawing.h"
#include "platform/host/ScreenReader.h"
#include "platform/host/StatusBarTime.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"

namespace platform {

namespace {

// Inset of the first signal dot from the left edge, and of the battery's nub from the right edge.
constexpr CGFloat sideMargin = 6;
const char* const carrierName = "中国移动";
// Each dot is signalDot wide and followed by signalGap; carrierGap is the extra room between the
// last dot's gap and the carrier's name.
constexpr CGFloat signalDot = 5.5, signalGap = 1, carrierGap = 3;
constexpr CGFloat batteryBodyWidth = 22.5, batteryNubWidth = 1.5;

UIFont carrierFont()
{
    return UIFont::systemFontOfSize(12);
}

UIFont timeFont()
{
    return UIFont::boldSystemFontOfSize(12);
}

// Centres the time across the screen: on a 320-point screen with a 32-point-wide time, the text
// starts at (320 - 32) / 2 = 144.
CGFloat timeLeft(CGFloat screenWidth)
{
    return (screenWidth - sizeWithFont(StatusBarTime::text(), timeFont()).width) / 2;
}

// Writes `text` with its box centred on the bar's middle line, its left edge at `x`.
void drawCentredText(DrawingContext& screen, const std::string& text, CGFloat x, const UIFont& font, const UIColor& ink)
{
    const CGSize size = sizeWithFont(text, font);
    // The text's top sits half the spare height down, so text 14 points tall starts at (20 - 14) /
    // 2 = 3.
    screen.drawTextAtPoint(text, CGPointMake(x, (statusBarHeight - size.height) / 2), font, ink);
}

// Where the carrier's name starts: after five signal dots.
CGFloat carrierLeft()
{
    // 6 + 5 * (5.5 + 1) + 3 = 41.5 points from the left edge.
    return sideMargin + 5 * (signalDot + signalGap) + carrierGap;
}

CGFloat batteryLeft(CGFloat screenWidth)
{
    // Leaves the margin and the nub to the body's right: on a 320-point screen the body starts at
    // 320 - 6 - 1.5 - 22.5 = 290.
    return screenWidth - sideMargin - batteryNubWidth - batteryBodyWidth;
}

// Five full signal dots, then the carrier's name.
void drawSignalAndCarrier(DrawingContext& screen, const UIColor& ink)
{
    CGFloat x = sideMargin;
    // x advances one dot and one gap per pass, so the dots start at 6, 12.5, 19, 25.5 and 32; a
    // corner radius of half the dot makes each a circle, with its top at (20 - 5.5) / 2 = 7.25.
    for (int i = 0; i < 5; ++i, x += signalDot + signalGap)
        screen.fillRoundedRect(
            CGRectMake(x, (statusBarHeight - signalDot) / 2, signalDot, signalDot), signalDot / 2, ink);
    drawCentredText(screen, carrierName, carrierLeft(), carrierFont(), ink);
}

void drawTime(DrawingContext& screen, CGFloat screenWidth, const UIColor& ink)
{
    drawCentredText(screen, StatusBarTime::text(), timeLeft(screenWidth), timeFont(), ink);
}

// A full battery: an outlined body with its charge filling it, and the terminal's nub.
void drawBattery(DrawingContext& screen, CGFloat screenWidth, const UIColor& ink)
{
    constexpr CGFloat bodyWidth = batteryBodyWidth, bodyHeight = 10, nubWidth = batteryNubWidth, nubHeight = 4,
                      line = 1;
    const CGRect body = CGRectMake(batteryLeft(screenWidth), (statusBarHeight - bodyHeight) / 2, bodyWidth, bodyHeight);
    // The body's outline. The fill below starts two line widths inside it, so a gap of one line
    // separates the charge from the outline: 22.5 - 4 = 18.5 by 10 - 4 = 6 points.
    screen.drawBorder(body, 2, line, ink);
    screen.fillRect(
        CGRectMake(body.minX() + 2 * line, body.minY() + 2 * line, bodyWidth - 4 * line, bodyHeight - 4 * line), ink);
    // The nub starts at the body's right edge and is centred vertically: 4 points tall, its top at
    // y 8.
    screen.fillRect(CGRectMake(body.maxX(), (statusBarHeight - nubHeight) / 2, nubWidth, nubHeight), ink);
}

}  // namespace

UIColor statusBarInk(UIStatusBarStyle style)
{
    return style == UIStatusBarStyle::LightContent ? kStatusBarLightInk : kStatusBarDarkInk;
}

UIStatusBarStyle shownStatusBarStyle()
{
    // Windows are walked front first, so the first window with a top view controller decides the
    // style, and no later window is asked.
    for (UIWindow* window : shownWindowsFrontFirst())
        if (UIViewController* top = window->topViewController())
            return top->preferredStatusBarStyle();
    // Used only when no shown window has a top view controller.
    return UIApplication::sharedApplication()->statusBarStyle();
}

std::vector<StatusBarPart> statusBarParts(CGFloat screenWidth)
{
    const CGFloat carrierRight = carrierLeft() + sizeWithFont(carrierName, carrierFont()).width;
    const CGFloat time = timeLeft(screenWidth);
    const CGFloat battery = batteryLeft(screenWidth);
    // Each area spans the bar's full height. The carrier area runs from the first dot to the end
    // of the name. The time area's width, screenWidth - 2 * time, equals the time's own width
    // because the time is centred. The battery area runs to the right margin and includes the nub.
    return {
        {"carrier", CGRectMake(sideMargin, 0, carrierRight - sideMargin, statusBarHeight)},
        {"time", CGRectMake(time, 0, screenWidth - 2 * time, statusBarHeight)},
        {"battery", CGRectMake(battery, 0, screenWidth - sideMargin - battery, statusBarHeight)},
    };
}

void drawStatusBar(DrawingContext& screen, CGFloat screenWidth)
{
    // A hidden bar draws nothing, so the screen's own pixels show through.
    if (UIApplication::sharedApplication()->isStatusBarHidden())
        return;
    // The ink is resolved once, so all three parts share one colour.
    const UIColor ink = statusBarInk(shownStatusBarStyle());
    drawSignalAndCarrier(screen, ink);
    drawTime(screen, screenWidth, ink);
    drawBattery(screen, screenWidth, ink);
}

}  // namespace platform
