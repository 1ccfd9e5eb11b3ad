/*
 * Builds the tab bar shell from a table. Each entry names a registered controller class, an icon
 * and a title. viewDidLoad makes each controller by its name, wraps it in a navigation controller
 * and sets its images and title. It then installs the whole list at once and makes the shell its
 * own delegate.
 */
#include "src/app/CustomTabBarController.h"

#include "platform/foundation/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/UINavigationController.h"

MORAVI_REGISTER_CONTROLLER(CustomTabBarController);

const Json& CustomTabBarController::tabTable()
{
    // Built once; the order of the entries is the order of the tabs.
    static const Json table = Json::array({
        {{"Controller", "MoraviViewController"}, {"Icon", "moravi"}, {"Title", "Moravi"}},
        {{"Controller", "MyTicketViewController"}, {"Icon", "wodquan"}, {"Title", "我的券"}},
        {{"Controller", "UnionViewController"}, {"Icon", "ostrel"}, {"Title", "Ostrel"}},
    });
    return table;
}

void CustomTabBarController::viewDidLoad()
{
    UITabBarController::viewDidLoad();
    std::vector<std::shared_ptr<UIViewController>> controllers;
    for (const Json& entry : tabEntries()) {
        const std::string icon = entry["Icon"].get<std::string>();
        auto root = ControllerRegistry::shared().make(entry["Controller"].get<std::string>());
        // An unknown class name is skipped, so there can be fewer tabs than entries, and the tabs
        // after it move up.
        if (!root)
            continue;
        auto navigation = UINavigationController::create(root);
        // The selected image is looked up as "<icon>_click", for example "moravi_click". When it
        // is missing, the item keeps only its normal image.
        navigation->tabBarItem().setImage(UIImage::imageNamed(icon));
        // The selected icon keeps its own colours; the tab bar does not tint it.
        if (auto selected = UIImage::imageNamed(stringWithFormat("%@_click", icon)))
            navigation->tabBarItem().setSelectedImage(
                selected->imageWithRenderingMode(UIImageRenderingMode::AlwaysOriginal));
        navigation->setTitle(entry["Title"].get<std::string>());
        controllers.push_back(navigation);
    }
    tabBar().setTintColor(UIColor::redColor());
    tabBar().setTranslucent(false);
    // Set after the loop, so every tab arrives in one call.
    setViewControllers(std::move(controllers));
    // Its own delegate, held weakly as any other.
    setDelegate(weakSelfAs<UITabBarControllerDelegate>());
}
