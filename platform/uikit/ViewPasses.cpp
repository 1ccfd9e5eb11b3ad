#include "platform/uikit/ViewPasses.h"

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/CoreGraphics.h"
#include "platform/graphics/UIGraphics.h"
#include "platform/uikit/UIView.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

namespace platform {
namespace {

struct Registry {
    std::unordered_set<const UIView*> alive;
    std::unordered_set<UIView*> layout;
    std::unordered_set<UIView*> display;
    // Lives as long as the idle observer holding it: a reset of the run loop drops the
    // observer, which this notices, so the next request registers it again.
    std::weak_ptr<int> observerToken;
};

Registry& registry()
{
    static Registry r;
    return r;
}

int depth(const UIView* v)
{
    int d = 0;
    for (; v->superview(); v = v->superview())
        ++d;
    return d;
}

// The views of `set` that are in a window, shallowest first; those no longer asking
// for the pass are dropped from the set.
template <class Asks>
std::vector<UIView*> pending(std::unordered_set<UIView*>& set, Asks asks)
{
    std::vector<UIView*> out;
    for (auto it = set.begin(); it != set.end();) {
        if (!asks(*it)) {
            it = set.erase(it);
            continue;
        }
        if ((*it)->window())
            out.push_back(*it);
        ++it;
    }
    std::stable_sort(out.begin(), out.end(), [](UIView* a, UIView* b) { return depth(a) < depth(b); });
    return out;
}

}  // namespace

void ViewPasses::viewCreated(UIView* view)
{
    registry().alive.insert(view);
}

void ViewPasses::viewDestroyed(UIView* view)
{
    auto& r = registry();
    r.alive.erase(view);
    r.layout.erase(view);
    r.display.erase(view);
}

bool ViewPasses::isAlive(const UIView* view)
{
    return view && registry().alive.count(view) != 0;
}

void ViewPasses::needsLayout(UIView* view)
{
    registry().layout.insert(view);
    ensureObserver();
}

void ViewPasses::needsDisplay(UIView* view)
{
    registry().display.insert(view);
    ensureObserver();
}

void ViewPasses::ensureObserver()
{
    auto& r = registry();
    if (!r.observerToken.expired())
        return;
    auto token = std::make_shared<int>(0);
    r.observerToken = token;
    RunLoop::main().addIdleObserver([token] { ViewPasses::run(); });
}

void ViewPasses::run()
{
    // Layout can ask for more layout (a frame set in layoutSubviews) and drawing can add
    // views that need both; bounded rounds keep a view that always asks again from
    // hanging the loop.
    for (int round = 0; round < 10; ++round) {
        bool worked = false;
        for (int pass = 0; pass < 20 && layoutPass(); ++pass)
            worked = true;
        if (displayPass())
            worked = true;
        if (!worked)
            return;
    }
}

bool ViewPasses::layoutPass()
{
    auto views = pending(registry().layout, [](UIView* v) { return v->needsLayout(); });
    for (UIView* v : views)
        if (isAlive(v) && v->needsLayout() && v->window())
            v->layoutIfNeeded();
    return !views.empty();
}

bool ViewPasses::displayPass()
{
    auto views = pending(registry().display, [](UIView* v) { return v->needsDisplay(); });
    if (views.empty())
        return false;
    // drawRect: runs with a current context as on the platform; here a scratch one, since
    // the pixels are drawn again by the renderer when someone looks.
    auto scratch = std::make_shared<CGContext>(DrawingContext::forImage(CGSizeMake(1, 1), 1));
    for (UIView* v : views) {
        if (!isAlive(v) || !v->needsDisplay() || !v->window())
            continue;
        v->clearNeedsDisplay();
        registry().display.erase(v);
        if (v->bounds().isEmpty())
            continue;
        UIGraphicsPushContext(scratch);
        v->drawRect(v->bounds());
        UIGraphicsPopContext();
    }
    return true;
}

}  // namespace platform
