/*
 * Ending pops to the navigation root; with no showing screen or no navigation controller, nothing
 * happens.
 */
#include "src/ui/UseGuideView.h"

#include "platform/uikit/UINavigationController.h"
#include "src/ui/BaseViewController.h"

void UseGuideView::endGuide()
{
    if (auto screen = superVC())
        if (auto* navigation = screen->navigationController())
            navigation->popToRootViewControllerAnimated(true);
}
