/*
 * Ending asks the application delegate to show the tab bar; a delegate that is not a ShowsTabBar
 * is logged and nothing changes.
 */
#include "src/ui/UserGuideView.h"

#include "platform/foundation/Log.h"
#include "platform/uikit/UIApplication.h"
#include "src/ui/ShowsTabBar.h"

void UserGuideView::endGuide()
{
    auto* host = dynamic_cast<ShowsTabBar*>(UIApplication::sharedApplication()->delegate());
    if (!host) {
        NSLog("%s [Line %d] no application delegate shows the tab bar", "-[UserGuideView endGuide]", __LINE__);
        return;
    }
    host->showTabBar();
}
