#include "src/ui/UseGuideView.h"

#include "platform/uikit/UINavigationController.h"
#include "src/ui/BaseViewController.h"

std::shared_ptr<UseGuideView> UseGuideView::create()
{
    auto view = std::make_shared<UseGuideView>();
    view->buildPages();
    return view;
}

void UseGuideView::endGuide()
{
    if (auto screen = superVC())
        if (auto* navigation = screen->navigationController())
            navigation->popToRootViewControllerAnimated(true);
}
