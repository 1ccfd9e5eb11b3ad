#include "platform/host/LayoutCheck.h"

#include "platform/host/LayoutGeometry.h"
#include "platform/host/ScreenReader.h"
#include "platform/host/ScrollReach.h"
#include "platform/host/StatusBar.h"
#include "platform/host/StatusBarContrast.h"
#include "platform/host/TextFit.h"
#include "platform/host/TouchReach.h"
#include "platform/host/ViewNames.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWindow.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

namespace platform {

namespace {

// A view on screen, in paint order.
struct Shown {
    UIView* view = nullptr;
    CGRect frame;    // its bounds on screen, whole
    CGRect clip;     // what its holders let show: a scroll view its viewport
    CGRect visible;  // frame within clip
    std::optional<FittedText> text;
    CGRect textShown;    // the visible part of its text, on screen
    CoveredBands bands;  // a scroll view's
};

// The screen as the check reads it: its views back to front, each scroll view's bands.
class LayoutScan {
public:
    LayoutScan()
    {
        auto windows = shownWindowsFrontFirst();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            collect(**it, meetingRect((*it)->convertRect((*it)->bounds(), nullptr), screen()));
    }

    static CGRect screen() { return UIScreen::mainScreen().bounds(); }
    const std::vector<Shown>& views() const { return shown_; }

    // What keeps `rect` (on screen) of `view` from a person's sight or finger where it
    // stands: a holder that clips it, a scroll view that cannot bring it into sight, the
    // screen's edges. Within a scroll view only a control's place is checked: a text that
    // scrolls is seen when scrolled to (a pull-to-refresh header's lies above the content).
    std::optional<std::string> placementFault(const UIView& view, CGRect rect, bool control) const
    {
        for (const UIView* holder = view.superview(); holder; holder = holder->superview()) {
            if (auto* scroll = dynamic_cast<const UIScrollView*>(holder)) {
                auto bands = bands_.find(scroll);
                if (!control || bands == bands_.end())
                    return std::nullopt;  // the scroll view's own place is checked with it
                const CGRect content = scroll->convertRectFromView(rect, nullptr);
                const CGRect range = scrollRange(*scroll, bands->second);
                if (liesWithin(content, range))
                    return std::nullopt;
                // Within the scroll range, but no scrolling brings it out from under what
                // covers an end of the scroll view (the keyboard over a form without its
                // inset).
                if (liesWithin(content, scrollRange(*scroll, {})))
                    return "lies under " +
                        (content.minY() < range.minY() ? bands->second.topCover : bands->second.bottomCover) +
                        ", and its " + shortClassName(*scroll) + " cannot bring it out";
                return "lies beyond where its " + shortClassName(*scroll) + " scrolls";
            }
            if (holder->clipsToBounds() && !liesWithin(rect, holder->convertRect(holder->bounds(), nullptr)))
                return "is cut by its holder " + nameOf(*holder);
        }
        if (liesWithin(rect, screen()))
            return std::nullopt;
        return meetingRect(rect, screen()).isEmpty() ? "lies off the screen" : "lies partly off the screen";
    }

    // What covers the part of `rect` (on screen, a text of `view`) that lies in its scroll
    // view's content where no scrolling brings it out from under the views over the scroll
    // view's ends (a page's first lines under a strip laid over its top).
    std::optional<std::string> unscrollableCover(const UIView& view, CGRect rect) const
    {
        const UIScrollView* scroll = nullptr;
        for (const UIView* holder = view.superview(); holder && !scroll; holder = holder->superview())
            scroll = dynamic_cast<const UIScrollView*>(holder);
        auto bands = scroll ? bands_.find(scroll) : bands_.end();
        if (bands == bands_.end() || (bands->second.top <= 0 && bands->second.bottom <= 0))
            return std::nullopt;
        const CGSize size = scroll->contentSize();
        const CGRect content =
            meetingRect(scroll->convertRectFromView(rect, nullptr), CGRectMake(0, 0, size.width, size.height));
        if (content.isEmpty())
            return std::nullopt;  // outside the content, as a pull-to-refresh header lies
        const CGRect range = scrollRange(*scroll, bands->second);
        if (content.minY() < range.minY() - kLayoutSlack)
            return bands->second.topCover;
        if (content.maxY() > range.maxY() + kLayoutSlack)
            return bands->second.bottomCover;
        return std::nullopt;
    }

private:
    void collect(UIView& view, CGRect clip)
    {
        if (view.isHidden() || view.alpha() < 0.01)
            return;
        Shown shown;
        shown.view = &view;
        shown.frame = view.convertRect(view.bounds(), nullptr);
        shown.clip = clip;
        shown.visible = meetingRect(shown.frame, clip);
        shown.text = fitText(view);
        if (shown.text)
            shown.textShown = meetingRect(view.convertRect(shown.text->drawn, nullptr), clip);
        CGRect childClip = clip;
        if (auto* scroll = dynamic_cast<UIScrollView*>(&view)) {
            shown.bands = bands_[scroll] = coveredBands(*scroll, clip);
            childClip = meetingRect(clip, scrollViewport(*scroll, clip, shown.bands));
        } else if (view.clipsToBounds()) {
            childClip = meetingRect(clip, shown.frame);
        }
        shown_.push_back(shown);
        for (auto& child : view.subviews())
            collect(*child, childClip);
    }

    std::vector<Shown> shown_;
    std::map<const UIScrollView*, CoveredBands> bands_;
};

// Whether `view` paints over its whole frame what lies behind it (its text aside, which is
// checked as a text).
bool paintsItsFrame(const UIView& view)
{
    const auto& background = view.backgroundColor();
    if (background && background->alpha >= 0.01)
        return true;
    if (auto* button = dynamic_cast<const UIButton*>(&view))
        return button->currentBackgroundImage() != nullptr;
    return dynamic_cast<const UIImageView*>(&view) && !view.displayedImageName().empty();
}

// The band the status bar draws over, while it shows.
std::optional<CGRect> statusBarBand()
{
    if (UIApplication::sharedApplication()->isStatusBarHidden())
        return std::nullopt;
    return CGRectMake(0, 0, LayoutScan::screen().width(), statusBarHeight);
}

// What lies over the text of shown[index]: the status bar, the keyboard, another text, a
// view that paints.
std::optional<std::string> textCover(const std::vector<Shown>& shown, std::size_t index)
{
    const Shown& text = shown[index];
    if (auto band = statusBarBand(); band && seenOverlap(text.textShown, *band))
        return std::string("its text lies under the status bar");
    if (auto keyboard = shownKeyboardFrame(); keyboard && seenOverlap(text.textShown, *keyboard))
        return std::string("its text lies under the keyboard");
    for (std::size_t front = index + 1; front < shown.size(); ++front) {
        const Shown& over = shown[front];
        if (over.view->isDescendantOfView(text.view))
            continue;
        if (over.text && seenOverlap(text.textShown, over.textShown))
            return "its text lies under the text of " + nameOf(*over.view);
        if (!over.text && paintsItsFrame(*over.view) && seenOverlap(text.textShown, over.visible))
            return "its text lies under " + nameOf(*over.view);
    }
    return std::nullopt;
}

void checkText(const LayoutScan& scan, std::size_t index, std::vector<LayoutFault>& faults)
{
    const Shown& text = scan.views()[index];
    auto fault = [&](const std::string& problem) { faults.push_back({text.view, nameOf(*text.view), problem}); };
    if (text.text->cut)
        return fault("cut: " + *text.text->cut);
    const CGRect drawn = text.view->convertRect(text.text->drawn, nullptr);
    if (auto cover = scan.unscrollableCover(*text.view, drawn))
        return fault("its text lies under " + *cover + ", and its scroll view cannot bring it into sight");
    if (text.visible.isEmpty() && meetingRect(drawn, text.clip).isEmpty())
        return;  // scrolled away
    if (auto placement = scan.placementFault(*text.view, drawn, false))
        return fault("its text " + *placement);
    if (auto cover = textCover(scan.views(), index))
        fault(*cover);
}

void checkControl(const LayoutScan& scan, const Shown& control, std::vector<LayoutFault>& faults)
{
    auto fault = [&](const std::string& problem) {
        faults.push_back({control.view, nameOf(*control.view), problem + " (at " + rectText(control.frame) + ")"});
    };
    if (auto placement = scan.placementFault(*control.view, control.frame, true))
        return fault(*placement);
    if (auto band = statusBarBand(); band && seenOverlap(control.visible, *band))
        return fault("lies under the status bar");
    if (!control.view->isUserInteractionEnabled())
        return;
    if (auto cover = touchCover(control.visible, control.view))
        fault(*cover);
}

// Whether `view` draws a box a field may sit in: it paints its frame or draws a border.
bool drawsABox(const UIView& view)
{
    return !view.bounds().isEmpty() && (paintsItsFrame(view) || view.layer().borderWidth > 0);
}

// What of a field a person sees reach past a box, on screen, and how to say it: a field
// that draws its own frame, that frame; a field being edited, the room its text and caret
// run to as the text grows; at rest, the text it shows.
std::optional<std::pair<CGRect, std::string>> fieldExtent(const Shown& field)
{
    auto* textField = dynamic_cast<const UITextField*>(field.view);
    if (drawsABox(*field.view) || (textField && textField->borderStyle() != UITextBorderStyle::None))
        return std::pair{field.frame, std::string("it reaches ")};
    if (textField && textField->isEditing())
        return std::pair{textField->convertRect(textField->editingRectForBounds(textField->bounds()), nullptr),
            std::string("its text and caret run up to ")};
    if (field.text)
        return std::pair{field.view->convertRect(field.text->drawn, nullptr), std::string("its text reaches ")};
    return std::nullopt;
}

// A field must lie within the nearest box drawn behind it by a holder; a scroll view's
// content moves, so the search stops there.
void checkFieldInBox(const Shown& field, std::vector<LayoutFault>& faults)
{
    const auto extent = fieldExtent(field);
    if (!extent)
        return;
    const CGRect rect = extent->first;
    for (const UIView* holder = field.view->superview(); holder; holder = holder->superview()) {
        if (dynamic_cast<const UIScrollView*>(holder))
            return;
        if (!drawsABox(*holder))
            continue;
        const CGRect box = holder->convertRect(holder->bounds(), nullptr);
        if (liesWithin(rect, box))
            return;
        const CGFloat past = std::max(
            {box.minX() - rect.minX(), rect.maxX() - box.maxX(), box.minY() - rect.minY(), rect.maxY() - box.maxY()});
        faults.push_back({field.view, nameOf(*field.view),
            extent->second + std::to_string(long(std::lround(past))) + " points past the box " + nameOf(*holder) +
                " draws behind it (at " + rectText(field.frame) + ", the box at " + rectText(box) + ")"});
        return;
    }
}

// The status bar's ink on what lies under it.
void checkStatusBarInk(std::vector<LayoutFault>& faults)
{
    auto reading = readStatusBar();
    if (!reading || reading->contrast >= kLeastStatusBarContrast)
        return;
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "%.1f", reading->contrast);
    const std::string ink = relativeLuminance(reading->ink) > 0.5 ? "white" : "dark";
    faults.push_back({nullptr, "the status bar's " + ink + " ink",
        "reads at " + std::string(ratio) + ":1 on what lies under its " + reading->part + " (" +
            std::to_string(long(kLeastStatusBarContrast)) + ":1 at least)"});
}

void checkScrollView(const LayoutScan& scan, const Shown& shown, std::vector<LayoutFault>& faults)
{
    auto& scroll = static_cast<UIScrollView&>(*shown.view);
    auto fault = [&](const std::string& problem) {
        faults.push_back({&scroll, nameOf(scroll), problem + " (at " + rectText(shown.frame) + ")"});
    };
    if (auto placement = scan.placementFault(scroll, shown.frame, true))
        return fault(*placement);
    const CGFloat uncovered = shown.bands.bottom - scroll.contentInset().bottom;
    if (uncovered > kLayoutSlack && scroll.isScrollEnabled())
        return fault("its last " + std::to_string(long(std::lround(uncovered))) + " points lie under " +
            shown.bands.bottomCover + " beyond its content inset: its end cannot be reached");
    if (auto cover = touchCover(scrollViewport(scroll, shown.clip, shown.bands), &scroll))
        fault(*cover);
}

// While an alert shows, its overlay dims the screen behind it and keeps the finger from
// it: what lies behind (under the keyboard the alert's field raised, say) waits until the
// alert is answered. The index of the front alert's overlay, or 0.
std::size_t firstInPlay(const std::vector<Shown>& shown)
{
    std::size_t first = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!dynamic_cast<const UIAlertView*>(shown[i].view))
            continue;
        for (std::size_t overlay = i; overlay-- > first;)
            if (shown[overlay].view == shown[i].view->superview()) {
                first = overlay;
                break;
            }
    }
    return first;
}

}  // namespace

std::vector<LayoutFault> checkLayout()
{
    UIView::runPendingPasses();
    const LayoutScan scan;
    std::vector<LayoutFault> faults;
    for (std::size_t i = firstInPlay(scan.views()); i < scan.views().size(); ++i) {
        const Shown& shown = scan.views()[i];
        if (shown.text)
            checkText(scan, i, faults);
        if (dynamic_cast<UIControl*>(shown.view))
            checkControl(scan, shown, faults);
        if (auto* textView = dynamic_cast<UITextView*>(shown.view);
            dynamic_cast<UITextField*>(shown.view) || (textView && textView->isEditable()))
            checkFieldInBox(shown, faults);
        if (dynamic_cast<UIScrollView*>(shown.view) && !shown.visible.isEmpty())
            checkScrollView(scan, shown, faults);
    }
    checkStatusBarInk(faults);
    return faults;
}

std::string formatLayoutFaults(const std::vector<LayoutFault>& faults)
{
    std::string lines;
    for (const LayoutFault& fault : faults)
        lines += fault.line() + "\n";
    return lines;
}

}  // namespace platform
