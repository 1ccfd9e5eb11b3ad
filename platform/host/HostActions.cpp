/*
 * Carries out a person's actions on the host's screen: taps, drags, typing, going back, choosing a
 * tab, and checking for text. Each touch goes to the front-most shown window that takes a touch at
 * a screen point. The point is converted into that window's coordinates and handed to the touch
 * dispatch, so no touch reaches a window a finger could not. Text and image taps search the views
 * the screen reader reports, front first, and tap the first whose middle is not taken by something
 * else. A failure comes back as a sentence; success comes back as no value.
 */
#include "platform/host/HostActions.h"

#include "platform/host/Overlays.h"
#include "platform/host/ScreenReader.h"
#include "platform/host/Screenshot.h"
#include "platform/host/TouchReach.h"
#include "platform/uikit/TouchDispatch.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWindow.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// Where a finger lands to touch `seen`: the middle of its text or image, when nothing
// there (the shown keyboard, a view of any window in front) takes the touch instead.
std::optional<CGPoint> reachableCentre(const SeenView& seen)
{
    // The centre is of `seen.content`, where the text or image is drawn, not of the whole view, so
    // a wide button with a short label is touched on its label.
    CGPoint centre{seen.content.midX(), seen.content.midY()};
    if (touchTakerInstead(centre, seen.view))
        return std::nullopt;
    return centre;
}

// What a finger at `point` touches instead of a view: the keyboard, or nothing.
std::string untouchedAt(CGPoint point)
{
    // std::to_string of a floating value prints six decimals, so the message reads like
    // "(160.000000, 240.000000)".
    const std::string where = "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
    // The keyboard is tested first because, as frontWindowAt shows, it takes a touch before any
    // window does.
    if (onShownKeyboard(point))
        return "the keyboard takes the touch at " + where;
    return "nothing at " + where + " takes a touch";
}

std::string lower(std::string text)
{
    // Each byte goes through unsigned char so that std::tolower stays defined for bytes above 127,
    // as in multi-byte text.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool readsAsBack(const SeenView& seen)
{
    // A text must equal one of the words exactly, while an image name only has to contain "back"
    // in any case. So "icon_back_white" reads as back, but a label "Go back" does not.
    return seen.text == "返回" || lower(seen.text) == "back" || lower(seen.image).find("back") != std::string::npos;
}

UITabBarController* tabBarControllerOnScreen()
{
    // The search follows what is shown. From the key window's root, a presented controller wins
    // over its presenter, and a navigation controller is followed to its top. Any other controller
    // that is not a tab bar controller ends the search with none.
    UIWindow* key = UIWindow::keyWindow();
    UIViewController* controller = key ? key->rootViewController().get() : nullptr;
    while (controller) {
        if (auto* tabs = dynamic_cast<UITabBarController*>(controller))
            return tabs;
        if (controller->presentedViewController())
            controller = controller->presentedViewController().get();
        else if (auto* navigation = dynamic_cast<UINavigationController*>(controller))
            controller = navigation->topViewController();
        else
            return nullptr;
    }
    return nullptr;
}

// Taps the first of `matches` (front first) that a finger reaches; `what` names them.
ActionError tapFrontMost(const std::vector<SeenView>& matches, const std::string& what)
{
    // An empty list and a covered match give different messages, so a failing script tells whether
    // the text was missing or just unreachable.
    if (matches.empty())
        return "nothing on screen shows " + what;
    // Matches come front first, so a view behind a dialog is tried only when the one in front
    // cannot be reached.
    for (auto& seen : matches)
        if (auto centre = reachableCentre(seen))
            return tapPoint(*centre);
    return what + " is on screen but covered or not touchable";
}

// Whether `text` is on screen: a view, the alert's title or message, or the tip shows it.
bool textOnScreen(const std::string& text)
{
    // The screen's views are searched first, then the alert's title and message, then the tip.
    if (!viewsShowing(text).empty())
        return true;
    if (auto alert = shownAlert(); alert && (readsAs(alert->title, text) || readsAs(alert->message, text)))
        return true;
    auto tip = shownTip();
    return tip && readsAs(*tip, text);
}

}  // namespace

// On the shown keyboard this returns null even when a window lies under it, so taps there report
// the keyboard instead of reaching that window.
UIWindow* frontWindowAt(CGPoint point)
{
    if (onShownKeyboard(point))
        return nullptr;
    // Each window's hit test gets the point in that window's own coordinates. A window in front
    // whose hit test finds nothing lets the touch pass to the windows behind it.
    for (UIWindow* window : shownWindowsFrontFirst())
        if (window->hitTest(window->convertPointFromView(point, nullptr)))
            return window;
    return nullptr;
}

std::unique_ptr<Finger> Finger::down(CGPoint point)
{
    UIWindow* window = frontWindowAt(point);
    if (!window)
        return nullptr;
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    return std::unique_ptr<Finger>(new Finger(*window, point));
}

// The shared_ptr keeps the window alive while the finger is down, and the touch session starts at
// the point converted into that window.
Finger::Finger(UIWindow& window, CGPoint point)
    : window_(window.shared_from_this()),
      touch_(std::make_unique<TouchSession>(window, window.convertPointFromView(point, nullptr)))
{
}

Finger::~Finger() = default;

void Finger::moveTo(CGPoint point)
{
    // Every move is converted through the window that took the finger down, even once the point
    // has left it. So that window keeps the touch until it ends.
    touch_->moveTo(window_->convertPointFromView(point, nullptr));
}

void Finger::lift()
{
    touch_->end();
}

ActionError tapPoint(CGPoint point)
{
    UIWindow* window = frontWindowAt(point);
    if (!window)
        return untouchedAt(point);
    platform::tapAt(*window, window->convertPointFromView(point, nullptr));
    return std::nullopt;
}

ActionError tapText(const std::string& text)
{
    return tapFrontMost(viewsShowing(text), "\"" + text + "\"");
}

ActionError tapImage(const std::string& name)
{
    return tapFrontMost(viewsShowingImage(name), "the image \"" + name + "\"");
}

ActionError drag(CGPoint from, CGPoint to)
{
    UIWindow* window = frontWindowAt(from);
    if (!window)
        return "the drag's start: " + untouchedAt(from);
    // Both ends are converted into the start's window, so the whole drag belongs to the window
    // under its first point.
    platform::dragFrom(*window, window->convertPointFromView(from, nullptr), window->convertPointFromView(to, nullptr));
    return std::nullopt;
}

ActionError typeText(const std::string& text)
{
    // Only a UITextField or UITextView that holds the focus takes the text; any other responder,
    // or none, fails.
    UIResponder* focus = UIResponder::currentFirstResponder();
    if (auto* field = dynamic_cast<UITextField*>(focus)) {
        field->insertText(text);
        return std::nullopt;
    }
    if (auto* textView = dynamic_cast<UITextView*>(focus)) {
        textView->insertText(text);
        return std::nullopt;
    }
    return std::string("no text field has the focus (tap one first)");
}

ActionError goBack()
{
    UIWindow* key = UIWindow::keyWindow();
    UIViewController* top = key ? key->topViewController() : nullptr;
    if (!top)
        return std::string("there is no screen");
    // A screen whose view was never loaded shows no back button, so the search is skipped and the
    // navigation stack decides.
    if (top->isViewLoaded()) {
        UIView* screen = top->view().get();
        bool covered = false;
        // Every view of the top screen that reads as back is tried, front first. The first one a
        // finger reaches is tapped, so the button's own action runs instead of a plain pop.
        for (auto& seen : viewsOnScreenFrontFirst()) {
            if (!seen.view->isDescendantOfView(screen) || !readsAsBack(seen))
                continue;
            if (auto centre = reachableCentre(seen))
                return tapPoint(*centre);
            covered = true;
        }
        // A person cannot go back past what covers the button (the loading overlay).
        if (covered)
            return "the back button of " + top->className() + " is covered or not touchable";
    }
    // With no back button seen, a pop needs at least two controllers on the stack, so a root
    // screen fails.
    UINavigationController* navigation = top->navigationController();
    if (!navigation || navigation->viewControllers().size() < 2)
        return "the top screen (" + top->className() + ") has no back button and nothing to go back to";
    navigation->popViewControllerAnimated(true);
    return std::nullopt;
}

ActionError selectTab(long index)
{
    UITabBarController* tabs = tabBarControllerOnScreen();
    if (!tabs)
        return std::string("there is no tab bar");
    // A negative index is refused before the size_t cast, where it would wrap around to a huge
    // number. A missing item yields a message such as "the tab bar has 4 tabs, no tab 7".
    UIView* item = index >= 0 ? tabs->tabBar().itemView(std::size_t(index)) : nullptr;
    if (!item)
        return "the tab bar has " + std::to_string(tabs->tabBar().itemCount()) + " tabs, no tab " +
            std::to_string(index);
    if (!item->isVisibleOnScreen())
        return std::string("the tab bar is hidden");
    // The tab is tapped at the middle of its screen frame through tapPoint, so a tab bar under an
    // overlay fails as a person's tap would.
    CGRect frame = item->convertRect(item->bounds(), nullptr);
    return tapPoint(CGPointMake(frame.midX(), frame.midY()));
}

ActionError expectText(const std::string& text)
{
    if (textOnScreen(text))
        return std::nullopt;
    return "\"" + text + "\" is not on screen";
}

ActionError expectNoText(const std::string& text)
{
    if (!textOnScreen(text))
        return std::nullopt;
    return "\"" + text + "\" is on screen";
}

ActionError takeShot(const std::string& folder, const std::string& name)
{
    return writeScreenshot(folder, name);
}

}  // namespace platform
