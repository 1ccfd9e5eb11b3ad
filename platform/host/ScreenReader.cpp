/*
 * Walks each shown window's view tree back to front, in paint order. For each visible view it
 * keeps the part that clipping ancestors leave on screen, then reverses the list so the front view
 * comes first. The text and image searches and readScreen filter that list. readScreen re-sorts it
 * into reading order and adds the alert and tip from Overlays. Labels get a narrower content rect
 * where their text is actually drawn.
 */
#include "platform/host/ScreenReader.h"

#include "platform/graphics/UIImage.h"
#include "platform/host/Overlays.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <algorithm>
#include <sstream>

namespace platform {

namespace {

// Works like meetingRect but with no slack: edges that only touch give the zero rectangle.
CGRect intersection(CGRect a, CGRect b)
{
    CGFloat x1 = std::max(a.minX(), b.minX()), y1 = std::max(a.minY(), b.minY());
    CGFloat x2 = std::min(a.maxX(), b.maxX()), y2 = std::min(a.maxY(), b.maxY());
    if (x2 <= x1 || y2 <= y1)
        return CGRectZero;
    return CGRectMake(x1, y1, x2 - x1, y2 - y1);
}

// Where a label draws its text within its bounds: the text's size, placed by the
// alignment and vertically centred.
CGRect drawnTextRect(const UILabel& label)
{
    const CGRect bounds = label.bounds();
    const CGSize size = label.textRectForBounds(bounds, label.numberOfLines()).size;
    const NSTextAlignment alignment = label.textAlignment();
    // across is the share of spare width placed before the text, and any alignment but centre or
    // right counts as left. Example: bounds 100 wide, text 60 wide, centred gives x = minX + 40 *
    // 0.5 = minX + 20.
    const CGFloat across = alignment == NSTextAlignment::Center ? 0.5 : alignment == NSTextAlignment::Right ? 1 : 0;
    return {
        {bounds.minX() + (bounds.width() - size.width) * across, bounds.minY() + (bounds.height() - size.height) / 2},
        size};
}

// The visible part `shown` of `view` narrowed to where its text is drawn, when it is a
// label and its text shows there.
CGRect shownContent(UIView& view, CGRect shown)
{
    auto* label = dynamic_cast<UILabel*>(&view);
    if (!label || label->text().empty())
        return shown;
    // The drawn text rect is in label coordinates, and converting to nullptr gives screen
    // coordinates. If clipping hides all of the text, the whole shown part is kept rather than an
    // empty rect.
    const CGRect text = intersection(view.convertRect(drawnTextRect(*label), nullptr), shown);
    return text.isEmpty() ? shown : text;
}

// Back to front, as they are painted; `clip` is what the ancestors leave visible.
void collect(UIView& view, CGRect clip, std::vector<SeenView>& out)
{
    // A hidden or nearly transparent view is skipped together with its whole subtree.
    if (view.isHidden() || view.alpha() < 0.01)
        return;
    CGRect rect = view.convertRect(view.bounds(), nullptr);
    CGRect shown = intersection(rect, clip);
    // A view outside the clip, or not visible on screen, is left out itself. Its children are
    // still walked, because they may stick out of a view that does not clip.
    if (!shown.isEmpty() && view.isVisibleOnScreen())
        out.push_back(
            SeenView{&view, shown, shownContent(view, shown), view.displayedText(), view.displayedImageName()});
    // Only a clipping view narrows what its children may show. Once that leaves nothing, the
    // subtree is skipped.
    CGRect childClip = view.clipsToBounds() ? intersection(clip, rect) : clip;
    if (view.clipsToBounds() && childClip.isEmpty())
        return;
    // Subviews are walked first to last. A later sibling is appended after an earlier one, so
    // after the final reverse it comes before it.
    auto children = view.subviews();
    for (auto& child : children)
        collect(*child, childClip, out);
}

// The lines of `text` joined by `joint` ("\r\n", "\n" and "\r" end a line).
std::string joinedLines(const std::string& text, const std::string& joint)
{
    std::string joined;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            joined += text[i];
            continue;
        }
        // A \r\n pair counts as one break: "a\r\nb" joined with " " gives "a b", not "a  b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        joined += joint;
    }
    return joined;
}

bool readsBefore(const SeenView& a, const SeenView& b)
{
    // The comparison is exact, so a top edge even a fraction higher reads first. Only views with
    // equal tops are ordered left to right.
    if (a.rect.minY() != b.rect.minY())
        return a.rect.minY() < b.rect.minY();
    return a.rect.minX() < b.rect.minX();
}

}  // namespace

std::vector<UIWindow*> shownWindowsFrontFirst()
{
    std::vector<UIWindow*> shown;
    for (UIWindow* window : UIWindow::allWindows())
        if (!window->isHidden())
            shown.push_back(window);
    // Later windows lie above earlier ones; the key window above windows made with it.
    std::stable_partition(shown.begin(), shown.end(), [](UIWindow* w) { return !w->isKeyWindow(); });
    // Example: windows A, K (key), B become [A, B, K] after the partition and [K, B, A] after the
    // reverse.
    std::reverse(shown.begin(), shown.end());
    return shown;
}

std::vector<SeenView> viewsOnScreenFrontFirst()
{
    std::vector<SeenView> all;
    auto windows = shownWindowsFrontFirst();
    // Windows are collected from the back forward, each clipped to its own screen frame, so paint
    // order runs across windows. The single final reverse makes the whole list front first.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        collect(**it, (*it)->convertRect((*it)->bounds(), nullptr), all);
    std::reverse(all.begin(), all.end());
    return all;
}

bool readsAs(const std::string& shown, const std::string& wanted)
{
    if (shown == wanted)
        return true;
    // Without any line break, only an exact match counts.
    if (shown.find_first_of("\r\n") == std::string::npos)
        return false;
    // "a\nb" matches "ab" or "a b", but not "a  b".
    return joinedLines(shown, "") == wanted || joinedLines(shown, " ") == wanted;
}

std::vector<SeenView> viewsShowing(const std::string& text)
{
    std::vector<SeenView> matches;
    for (auto& seen : viewsOnScreenFrontFirst())
        if (!text.empty() && readsAs(seen.text, text))
            matches.push_back(seen);
    return matches;
}

std::vector<SeenView> viewsShowingImage(const std::string& name)
{
    std::vector<SeenView> matches;
    for (auto& seen : viewsOnScreenFrontFirst()) {
        auto* button = dynamic_cast<UIButton*>(seen.view);
        auto background = button ? button->currentBackgroundImage() : nullptr;
        // seen.image holds the name displayedImageName gives. A button's current background image
        // is also compared by its name.
        if (!name.empty() && (seen.image == name || (background && background->name() == name)))
            matches.push_back(seen);
    }
    return matches;
}

std::string topScreenName()
{
    if (UIWindow* key = UIWindow::keyWindow())
        if (UIViewController* top = key->topViewController())
            return top->className();
    return {};
}

ScreenReport readScreen()
{
    ScreenReport report;
    report.screen = topScreenName();
    auto seen = viewsOnScreenFrontFirst();
    // stable_sort keeps the front-first order among views with the same top-left corner. So, of
    // two stacked views, the front one's text is listed first.
    std::stable_sort(seen.begin(), seen.end(), readsBefore);
    for (auto& view : seen) {
        if (!view.text.empty())
            report.texts.push_back(view.text);
        if (!view.image.empty())
            report.images.push_back(view.image);
    }
    report.alert = shownAlert();
    report.tip = shownTip();
    return report;
}

std::string formatScreen(const ScreenReport& report)
{
    std::ostringstream out;
    out << "screen: " << (report.screen.empty() ? "(none)" : report.screen) << "\n";
    for (auto& text : report.texts)
        out << "  text: " << text << "\n";
    for (auto& image : report.images)
        out << "  image: " << image << "\n";
    if (report.alert) {
        out << "  alert: " << report.alert->title;
        if (!report.alert->message.empty())
            out << " / " << report.alert->message;
        for (auto& button : report.alert->buttons)
            out << " [" << button << "]";
        out << "\n";
    }
    if (report.tip)
        out << "  tip: " << *report.tip << "\n";
    return out.str();
}

}  // namespace platform
