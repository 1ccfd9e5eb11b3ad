/*
 * Shows the notice page in a web view under a fixed title. The page is loaded only once, when the
 * view loads.
 */
#include "src/catalogue/AnnouncementViewController.h"

#include "src/core/RecordsAddresses.h"

#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWebView.h"

MORAVI_REGISTER_CONTROLLER(AnnouncementViewController);

void AnnouncementViewController::initialize()
{
    BaseViewController::initialize();
    setTopViewWithTitle("Moravi公告");
}

void AnnouncementViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    const CGSize screen = UIScreen::mainScreen().bounds().size;
    // The page starts 64 points down, below the bar, and fills the rest of the screen's height.
    auto page = UIWebView::create(CGRectMake(0, 64, screen.width, screen.height - 64));
    page->loadRequest(NSURLRequest::requestWithURL(NSURL::URLWithString(Records::noticePageURL())));
    view()->addSubview(page);
}
