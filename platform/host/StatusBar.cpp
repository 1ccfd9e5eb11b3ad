#include "platform/host/StatusBar.h"

#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/NSStringDrawing.h"
#include "platform/host/StatusBarTime.h"
#include "platform/uikit/UIApplication.h"

namespace platform {

namespace {

constexpr CGFloat sideMargin = 6;
const char* const carrierName = "中国移动";

// Writes `text` with its box centred on the bar's middle line, its left edge at `x`.
void drawCentredText(DrawingContext& screen, const std::string& text, CGFloat x, const UIFont& font, const UIColor& ink)
{
    const CGSize size = sizeWithFont(text, font);
    screen.drawTextAtPoint(text, CGPointMake(x, (statusBarHeight - size.height) / 2), font, ink);
}

// Five full signal dots, then the carrier's name.
void drawSignalAndCarrier(DrawingContext& screen, const UIColor& ink)
{
    constexpr CGFloat dot = 5.5, gap = 1;
    CGFloat x = sideMargin;
    for (int i = 0; i < 5; ++i, x += dot + gap)
        screen.fillRoundedRect(CGRectMake(x, (statusBarHeight - dot) / 2, dot, dot), dot / 2, ink);
    drawCentredText(screen, carrierName, x + 3, UIFont::systemFontOfSize(12), ink);
}

void drawTime(DrawingContext& screen, CGFloat screenWidth, const UIColor& ink)
{
    const UIFont font = UIFont::boldSystemFontOfSize(12);
    const std::string time = StatusBarTime::text();
    drawCentredText(screen, time, (screenWidth - sizeWithFont(time, font).width) / 2, font, ink);
}

// A full battery: an outlined body with its charge filling it, and the terminal's nub.
void drawBattery(DrawingContext& screen, CGFloat screenWidth, const UIColor& ink)
{
    constexpr CGFloat bodyWidth = 22.5, bodyHeight = 10, nubWidth = 1.5, nubHeight = 4, line = 1;
    const CGRect body = CGRectMake(
        screenWidth - sideMargin - nubWidth - bodyWidth, (statusBarHeight - bodyHeight) / 2, bodyWidth, bodyHeight);
    screen.drawBorder(body, 2, line, ink);
    screen.fillRect(
        CGRectMake(body.minX() + 2 * line, body.minY() + 2 * line, bodyWidth - 4 * line, bodyHeight - 4 * line), ink);
    screen.fillRect(CGRectMake(body.maxX(), (statusBarHeight - nubHeight) / 2, nubWidth, nubHeight), ink);
}

}  // namespace

void drawStatusBar(DrawingContext& screen, CGFloat screenWidth)
{
    const UIApplication* application = UIApplication::sharedApplication();
    if (application->isStatusBarHidden())
        return;
    const UIColor ink =
        application->statusBarStyle() == UIStatusBarStyle::LightContent ? UIColor::whiteColor() : UIColor::blackColor();
    drawSignalAndCarrier(screen, ink);
    drawTime(screen, screenWidth, ink);
    drawBattery(screen, screenWidth, ink);
}

}  // namespace platform
