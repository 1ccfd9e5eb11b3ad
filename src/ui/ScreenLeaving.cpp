#include "src/ui/ScreenLeaving.h"

#include "platform/foundation/DelayedCall.h"
#include "platform/uikit/UINavigationController.h"

#include <algorithm>
#include <optional>

namespace ScreenLeaving {
namespace {

// Where a screen stands in its navigation stack, above the root.
struct Place {
    UINavigationController* navigation = nullptr;
    std::vector<std::shared_ptr<UIViewController>> stack;
    std::size_t index = 0;

    bool onTop() const { return index + 1 == stack.size(); }

    // Takes the screens from `first` up to and including this one out of the stack, with
    // no animation: the screen showing (one above) stays.
    void takeOutFrom(std::size_t first)
    {
        const auto begin = stack.begin();
        stack.erase(begin + static_cast<std::ptrdiff_t>(first), begin + static_cast<std::ptrdiff_t>(index + 1));
        navigation->setViewControllers(std::move(stack), false);
    }
};

// None when `screen` is in no stack or is the root.
std::optional<Place> placeOf(UIViewController& screen)
{
    UINavigationController* navigation = screen.navigationController();
    if (!navigation)
        return std::nullopt;
    Place place{navigation, navigation->viewControllers()};
    auto found =
        std::find_if(place.stack.begin(), place.stack.end(), [&](const auto& entry) { return entry.get() == &screen; });
    if (found == place.stack.end() || found == place.stack.begin())
        return std::nullopt;
    place.index = static_cast<std::size_t>(found - place.stack.begin());
    return place;
}

}  // namespace

bool pop(UIViewController& screen, bool animated)
{
    std::optional<Place> place = placeOf(screen);
    if (!place)
        return false;
    if (place->onTop())
        place->navigation->popViewControllerAnimated(animated);
    else
        place->takeOutFrom(place->index);
    return true;
}

bool popToRoot(UIViewController& screen, bool animated)
{
    std::optional<Place> place = placeOf(screen);
    if (!place)
        return false;
    if (place->onTop())
        place->navigation->popToRootViewControllerAnimated(animated);
    else
        place->takeOutFrom(1);
    return true;
}

void popAfterDelay(UIViewController& screen, double seconds)
{
    performAfterDelay(screen.shared_from_this(), seconds, [weak = screen.weak_from_this()] {
        if (auto self = weak.lock())
            pop(*self, true);
    });
}

}  // namespace ScreenLeaving
