#include "platform/host/ScrollReach.h"

#include "platform/host/LayoutGeometry.h"
#include "platform/host/TouchReach.h"
#include "platform/uikit/UIScrollView.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

// The points of `frame` (a scroll view's, on screen) that the shown keyboard covers at its
// bottom across its whole width: a bar over the scroll view's end, however tall, which a
// content inset as tall lets the content scroll clear of.
CGFloat keyboardBand(CGRect frame)
{
    const std::optional<CGRect> keyboard = shownKeyboardFrame();
    if (!keyboard || keyboard->minX() > frame.minX() + kLayoutSlack || keyboard->maxX() < frame.maxX() - kLayoutSlack ||
        keyboard->maxY() < frame.maxY() - kLayoutSlack)
        return 0;
    return std::clamp(frame.maxY() - keyboard->minY(), CGFloat(0), frame.height());
}

}  // namespace

CoveredBands coveredBands(UIScrollView& scroll, CGRect clip)
{
    const CGRect frame = meetingRect(scroll.convertRect(scroll.bounds(), nullptr), clip);
    CoveredBands bands;
    if (frame.isEmpty() || !scroll.isUserInteractionEnabled())
        return bands;
    // Walked in from each end, a point at a time, on five lines across it.
    bands.top = bands.bottom = frame.height() / 2;
    for (int column = 1; column <= 5; ++column) {
        const CGFloat x = frame.minX() + frame.width() * column / 6;
        CGFloat top = 0, bottom = 0;
        std::optional<std::string> cover;
        while (top < bands.top && (cover = touchTakerInstead({x, frame.minY() + top + 0.5}, &scroll))) {
            if (top == 0)
                bands.topCover = *cover;
            top += 1;
        }
        while (bottom < bands.bottom && (cover = touchTakerInstead({x, frame.maxY() - bottom - 0.5}, &scroll))) {
            if (bottom == 0)
                bands.bottomCover = *cover;
            bottom += 1;
        }
        bands.top = std::min(bands.top, top);
        bands.bottom = std::min(bands.bottom, bottom);
    }
    // The walk stops halfway; the keyboard may reach higher.
    if (const CGFloat keyboard = keyboardBand(frame); keyboard > bands.bottom) {
        bands.bottom = keyboard;
        bands.bottomCover = "the keyboard";
    }
    if (bands.top + bands.bottom >= frame.height() - kLayoutSlack)
        return {};
    return bands;
}

CGRect scrollViewport(const UIScrollView& scroll, CGRect clip, const CoveredBands& bands)
{
    const CGRect frame = meetingRect(scroll.convertRect(scroll.bounds(), nullptr), clip);
    return UIEdgeInsetsInsetRect(frame, {bands.top, 0, bands.bottom, 0});
}

CGRect scrollRange(const UIScrollView& scroll, const CoveredBands& bands)
{
    const UIEdgeInsets inset = scroll.contentInset();
    const CGRect bounds = scroll.bounds();
    if (!scroll.isScrollEnabled())
        return UIEdgeInsetsInsetRect(bounds, {bands.top, 0, bands.bottom, 0});
    const CGSize content = scroll.contentSize();
    const CGFloat lastX = std::max(-inset.left, content.width + inset.right - bounds.width());
    const CGFloat lastY = std::max(-inset.top, content.height + inset.bottom - bounds.height());
    return CGRectMake(-inset.left, -inset.top + bands.top, lastX + inset.left + bounds.width(),
        lastY + inset.top + bounds.height() - bands.top - bands.bottom);
}

}  // namespace platform
