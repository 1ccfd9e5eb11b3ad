#include "src/app/MainRoad.h"

#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UIWindow.h"

namespace {

// The floating promotion lies over the home screen for its first 6 seconds; then the
// first product row lies under (187, 390) on every device profile.
const char* const kMainRoad = R"(screen
wait 6
tap-at 187 390
screen
tap image:getProduct_normal
share ok
screen
tap 确定
screen
)";

}  // namespace

std::string moraviMainRoad()
{
    UIWindow* window = UIWindow::keyWindow();
    bool shellInFront = window && dynamic_cast<UITabBarController*>(window->rootViewController().get());
    return shellInFront ? kMainRoad : "";
}
