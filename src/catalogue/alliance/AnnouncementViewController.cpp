/*
 * Shows the announcements page in a web view filling the content frame. Each time the view loads,
 * a new web view is made and requests the address Records::noticePageURL returns.
 */
#include "src/catalogue/alliance/AnnouncementViewController.h"

#include "src/core/RecordsAddresses.h"

#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/UIWebView.h"
#include "src/ui/ScreenMetrics.h"

MORAVI_REGISTER_CONTROLLER(AnnouncementViewController);

void AnnouncementViewController::initialize()
{
    BaseViewController::initialize();
    setTopViewWithTitle("Moravi公告");
}

void AnnouncementViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    auto page = UIWebView::create(contentFrame());
    page->loadRequest(NSURLRequest::requestWithURL(NSURL::URLWithString(Records::noticePageURL())));
    view()->addSubview(page);
}
