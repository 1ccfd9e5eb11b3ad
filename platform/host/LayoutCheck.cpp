#include "platform/host/LayoutCheck.h"

#include "platform/host/LayoutGeometry.h"
#include "platform/host/ScreenReader.h"
#include "platform/host/ScrollReach.h"
#include "platform/host/TextFit.h"
#include "platform/host/TouchReach.h"
#include "platform/host/ViewNames.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"

#include <cmath>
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
                if (control && bands != bands_.end() &&
                    !liesWithin(scroll->convertRectFromView(rect, nullptr), scrollRange(*scroll, bands->second)))
                    return "lies beyond where its " + shortClassName(*scroll) + " scrolls";
                return std::nullopt;  // the scroll view's own place is checked with it
            }
            if (holder->clipsToBounds() && !liesWithin(rect, holder->convertRect(holder->bounds(), nullptr)))
                return "is cut by its holder " + nameOf(*holder);
        }
        if (liesWithin(rect, screen()))
            return std::nullopt;
        return meetingRect(rect, screen()).isEmpty() ? "lies off the screen" : "lies partly off the screen";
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

// What lies over the text of shown[index]: the keyboard, another text, a view that paints.
std::optional<std::string> textCover(const std::vector<Shown>& shown, std::size_t index)
{
    const Shown& text = shown[index];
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
    if (!control.view->isUserInteractionEnabled())
        return;
    if (auto cover = touchCover(control.visible, control.view))
        fault(*cover);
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

}  // namespace

std::vector<LayoutFault> checkLayout()
{
    UIView::runPendingPasses();
    const LayoutScan scan;
    std::vector<LayoutFault> faults;
    for (std::size_t i = 0; i < scan.views().size(); ++i) {
        const Shown& shown = scan.views()[i];
        if (shown.text)
            checkText(scan, i, faults);
        if (dynamic_cast<UIControl*>(shown.view))
            checkControl(scan, shown, faults);
        if (dynamic_cast<UIScrollView*>(shown.view) && !shown.visible.isEmpty())
            checkScrollView(scan, shown, faults);
    }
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
