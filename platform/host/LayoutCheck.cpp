#include "platform/host/LayoutCheck.h"

#include "platform/host/HostActions.h"
#include "platform/host/ScreenReader.h"
#include "platform/host/TextFit.h"
#include "platform/host/TouchReach.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <optional>
#include <typeinfo>

namespace platform {

namespace {

// Overlaps and overhangs smaller than this are not seen (rounding, anti-aliased edges).
constexpr CGFloat kSlack = 1;

CGRect meet(CGRect a, CGRect b)
{
    CGFloat x1 = std::max(a.minX(), b.minX()), y1 = std::max(a.minY(), b.minY());
    CGFloat x2 = std::min(a.maxX(), b.maxX()), y2 = std::min(a.maxY(), b.maxY());
    if (x2 <= x1 || y2 <= y1)
        return CGRectZero;
    return CGRectMake(x1, y1, x2 - x1, y2 - y1);
}

bool seenOverlap(CGRect a, CGRect b)
{
    const CGRect both = meet(a, b);
    return both.width() > kSlack && both.height() > kSlack;
}

bool inside(CGRect inner, CGRect outer)
{
    return inner.minX() >= outer.minX() - kSlack && inner.minY() >= outer.minY() - kSlack &&
        inner.maxX() <= outer.maxX() + kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

std::string shortClassName(const UIView& view)
{
    const char* mangled = typeid(view).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    if (auto colon = name.rfind("::"); colon != std::string::npos)
        name = name.substr(colon + 2);
    return name;
}

// A button's title is drawn by its title label: a person names the button.
const UIView& namedView(const UIView& view)
{
    if (auto* button = dynamic_cast<const UIButton*>(view.superview()); button && button->titleLabel() == &view)
        return *button;
    return view;
}

std::string nameOf(const UIView& shown)
{
    const UIView& view = namedView(shown);
    std::string text = view.displayedText();
    if (auto* label = dynamic_cast<const UILabel*>(&view))
        text = label->text();
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (!text.empty())
        return "\"" + text + "\" (" + shortClassName(view) + ")";
    if (auto image = view.displayedImageName(); !image.empty())
        return "image \"" + image + "\" (" + shortClassName(view) + ")";
    return shortClassName(view);
}

std::string rectText(CGRect rect)
{
    auto n = [](CGFloat v) { return std::to_string(long(std::lround(v))); };
    return n(rect.minX()) + "," + n(rect.minY()) + " " + n(rect.width()) + "x" + n(rect.height());
}

CGRect screenRect()
{
    return UIScreen::mainScreen().bounds();
}

std::optional<CGRect> keyboardFrame()
{
    const Keyboard& keyboard = Keyboard::shared();
    return keyboard.isShown() ? std::optional(keyboard.shownFrame()) : std::nullopt;
}

// Whether a finger at `point` (on screen) reaches `target`; else what takes it instead:
// the keyboard, a view, or nothing.
std::optional<std::string> touchTakerInstead(CGPoint point, UIView* target)
{
    if (auto keyboard = keyboardFrame(); keyboard && keyboard->contains(point))
        return std::string("the keyboard");
    UIWindow* window = frontWindowAt(point);
    UIView* hit = window ? window->hitTest(window->convertPointFromView(point, nullptr)) : nullptr;
    if (!hit)
        return std::string("nothing (no view there takes a touch)");
    if (touchReaches(hit, target))
        return std::nullopt;
    UIView* taker = touchTaker(hit);
    return nameOf(taker ? *taker : *hit);
}

// The bands at the top and bottom of a scroll view that views in front of it (bars, the
// keyboard) cover across its whole width, and what covers the bottom one.
struct CoveredBands {
    CGFloat top = 0, bottom = 0;
    std::string bottomCover;
};

CoveredBands coveredBands(UIScrollView& scroll, CGRect clip)
{
    const CGRect frame = meet(scroll.convertRect(scroll.bounds(), nullptr), clip);
    CoveredBands bands;
    if (frame.isEmpty() || !scroll.isUserInteractionEnabled())
        return bands;
    bands.top = bands.bottom = frame.height() / 2;
    for (int column = 1; column <= 5; ++column) {
        const CGFloat x = frame.minX() + frame.width() * column / 6;
        CGFloat top = 0, bottom = 0;
        while (top < bands.top && touchTakerInstead({x, frame.minY() + top + 0.5}, &scroll))
            top += 1;
        std::optional<std::string> cover;
        while (bottom < bands.bottom && (cover = touchTakerInstead({x, frame.maxY() - bottom - 0.5}, &scroll))) {
            if (bottom == 0)
                bands.bottomCover = *cover;
            bottom += 1;
        }
        bands.top = std::min(bands.top, top);
        bands.bottom = std::min(bands.bottom, bottom);
    }
    // Covered from edge to edge: a view over the whole of it, not bars at its ends (its
    // viewport is then reported as under that view).
    if (bands.top + bands.bottom >= frame.height() - kSlack)
        return {};
    return bands;
}

// The part of a scroll view a person sees its content in, on screen: its frame less the
// covered bands.
CGRect viewportOf(UIScrollView& scroll, CGRect clip, const CoveredBands& bands)
{
    const CGRect frame = meet(scroll.convertRect(scroll.bounds(), nullptr), clip);
    return UIEdgeInsetsInsetRect(frame, {bands.top, 0, bands.bottom, 0});
}

// Where a scroll view's content can be brought into sight, in content coordinates: at the
// offsets its content size and insets allow, less the covered bands.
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

// A view on screen, in paint order.
struct Shown {
    UIView* view = nullptr;
    CGRect frame;    // its bounds on screen, whole
    CGRect clip;     // what its holders let show: scroll views their viewports
    CGRect visible;  // frame within clip
    std::optional<FittedText> text;
    CGRect textShown;    // the visible part of its text, on screen
    CoveredBands bands;  // a scroll view's
};

// The scroll views' covered bands, measured while collecting (their holders' first).
std::map<const UIScrollView*, CoveredBands>& bandsOfScrollViews()
{
    static std::map<const UIScrollView*, CoveredBands> bands;
    return bands;
}

void collect(UIView& view, CGRect clip, std::vector<Shown>& out)
{
    if (view.isHidden() || view.alpha() < 0.01)
        return;
    Shown shown;
    shown.view = &view;
    shown.frame = view.convertRect(view.bounds(), nullptr);
    shown.clip = clip;
    shown.visible = meet(shown.frame, clip);
    shown.text = fitText(view);
    if (shown.text)
        shown.textShown = meet(view.convertRect(shown.text->drawn, nullptr), clip);
    out.push_back(shown);
    CGRect childClip = clip;
    if (auto* scroll = dynamic_cast<UIScrollView*>(&view)) {
        out.back().bands = bandsOfScrollViews()[scroll] = coveredBands(*scroll, clip);
        childClip = meet(clip, viewportOf(*scroll, clip, out.back().bands));
    } else if (view.clipsToBounds())
        childClip = meet(clip, shown.frame);
    for (auto& child : view.subviews())
        collect(*child, childClip, out);
}

std::vector<Shown> shownViewsBackToFront()
{
    bandsOfScrollViews().clear();
    std::vector<Shown> all;
    auto windows = shownWindowsFrontFirst();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        collect(**it, meet((*it)->convertRect((*it)->bounds(), nullptr), screenRect()), all);
    return all;
}

// What keeps `rect` (on screen) of `view` from a person's sight or finger where it stands:
// a holder that clips it, a scroll view that cannot scroll to it, the screen's edges.
// Within a scroll view, only a control's place is checked: texts that scroll are seen when
// scrolled to (a pull-to-refresh header's text lies above the content on purpose).
std::optional<std::string> placementFault(const UIView& view, CGRect rect, bool control)
{
    for (const UIView* holder = view.superview(); holder; holder = holder->superview()) {
        if (auto* scroll = dynamic_cast<const UIScrollView*>(holder)) {
            auto bands = bandsOfScrollViews().find(scroll);
            if (control && bands != bandsOfScrollViews().end() &&
                !inside(scroll->convertRectFromView(rect, nullptr), scrollRange(*scroll, bands->second)))
                return "lies beyond where its " + shortClassName(*scroll) + " scrolls";
            return std::nullopt;  // the scroll view's own place is checked with it
        }
        if (holder->clipsToBounds() && !inside(rect, holder->convertRect(holder->bounds(), nullptr)))
            return "is cut by its holder " + nameOf(*holder);
    }
    if (inside(rect, screenRect()))
        return std::nullopt;
    return meet(rect, screenRect()).isEmpty() ? "lies off the screen" : "lies partly off the screen";
}

std::vector<CGPoint> samplePoints(CGRect area)
{
    std::vector<CGPoint> points;
    const CGRect inner = UIEdgeInsetsInsetRect(area,
        {std::min(2.0, area.height() / 4), std::min(2.0, area.width() / 4), std::min(2.0, area.height() / 4),
            std::min(2.0, area.width() / 4)});
    const int columns = std::clamp(int(std::ceil(inner.width() / 20)), 2, 12);
    const int rows = std::clamp(int(std::ceil(inner.height() / 20)), 2, 12);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            points.push_back({inner.minX() + inner.width() * column / (columns - 1),
                inner.minY() + inner.height() * row / (rows - 1)});
    return points;
}

// What takes the touches at some of `area` (on screen) instead of `target`; none when a
// finger anywhere in it reaches the target.
std::optional<std::string> touchCover(CGRect area, UIView* target)
{
    if (area.width() <= kSlack || area.height() <= kSlack)
        return std::nullopt;
    for (CGPoint point : samplePoints(area))
        if (auto other = touchTakerInstead(point, target))
            return "lies under " + *other + ", which takes its touches";
    return std::nullopt;
}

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

// What lies over the text of shown[index]: another text, a view that paints, the keyboard.
std::optional<std::string> textCover(const std::vector<Shown>& shown, std::size_t index)
{
    const Shown& text = shown[index];
    if (auto keyboard = keyboardFrame(); keyboard && seenOverlap(text.textShown, *keyboard))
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

void checkText(const std::vector<Shown>& shown, std::size_t index, std::vector<LayoutFault>& faults)
{
    const Shown& text = shown[index];
    auto fault = [&](const std::string& problem) { faults.push_back({text.view, nameOf(*text.view), problem}); };
    if (text.text->cut)
        return fault("cut: " + *text.text->cut);
    const CGRect drawn = text.view->convertRect(text.text->drawn, nullptr);
    if (text.visible.isEmpty() && meet(drawn, text.clip).isEmpty())
        return;  // scrolled away
    if (auto placement = placementFault(*text.view, drawn, false))
        return fault("its text " + *placement);
    if (auto cover = textCover(shown, index))
        fault(*cover);
}

void checkControl(const Shown& control, std::vector<LayoutFault>& faults)
{
    auto fault = [&](const std::string& problem) {
        faults.push_back({control.view, nameOf(*control.view), problem + " (at " + rectText(control.frame) + ")"});
    };
    if (auto placement = placementFault(*control.view, control.frame, true))
        return fault(*placement);
    if (!control.view->isUserInteractionEnabled())
        return;
    if (auto cover = touchCover(control.visible, control.view))
        fault(*cover);
}

void checkScrollView(const Shown& shown, std::vector<LayoutFault>& faults)
{
    auto& scroll = static_cast<UIScrollView&>(*shown.view);
    const CGRect frame = shown.frame;
    auto fault = [&](const std::string& problem) {
        faults.push_back({&scroll, nameOf(scroll), problem + " (at " + rectText(frame) + ")"});
    };
    if (auto placement = placementFault(scroll, frame, true))
        return fault(*placement);
    if (shown.bands.bottom > scroll.contentInset().bottom + kSlack && scroll.isScrollEnabled())
        return fault("its last " +
            std::to_string(long(std::lround(shown.bands.bottom - scroll.contentInset().bottom))) +
            " points lie under " + shown.bands.bottomCover + " with no content inset: its end cannot be reached");
    if (auto cover = touchCover(viewportOf(scroll, shown.clip, shown.bands), &scroll))
        fault(*cover);
}

}  // namespace

std::vector<LayoutFault> checkLayout()
{
    UIView::runPendingPasses();
    const std::vector<Shown> shown = shownViewsBackToFront();
    std::vector<LayoutFault> faults;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        UIView* view = shown[i].view;
        if (shown[i].text)
            checkText(shown, i, faults);
        if (dynamic_cast<UIControl*>(view))
            checkControl(shown[i], faults);
        if (dynamic_cast<UIScrollView*>(view) && !shown[i].visible.isEmpty())
            checkScrollView(shown[i], faults);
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
