/*
 * Shows the promotion page in a web view that fills the area below the title bar. Each appearance
 * reloads the address and logs the click with the server, so coming back to this screen logs the
 * click again. Once loading finishes, the title bar shows the page's document title.
 */
#include "src/catalogue/home/FloatingWindowJumpViewController.h"

#include "platform/uikit/ClassRegistry.h"
#include "src/catalogue/home/AdClickLog.h"
#include "src/core/RecordsAddresses.h"
#include "src/ui/ScreenMetrics.h"

namespace {

MORAVI_REGISTER_CONTROLLER(FloatingWindowJumpViewController);

}  // namespace

void FloatingWindowJumpViewController::initialize()
{
    BaseViewController::initialize();
    setTopViewWithTitle("");
}

void FloatingWindowJumpViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    webView_ = UIWebView::create(contentFrame());
    webView_->setDelegate(weakSelfAs<UIWebViewDelegate>());
    view()->addSubview(webView_);
}

void FloatingWindowJumpViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    webView_->loadRequest(NSURLRequest::requestWithURL(Records::urlWithEscapesDecoded(jumpURL_.value_or(""))));
    updateList();
}

void FloatingWindowJumpViewController::updateList()
{
    AdClickLog::send(this, jumpURL_.value_or(""));
}

void FloatingWindowJumpViewController::webViewDidFinishLoad(UIWebView* webView)
{
    // Without a web view the title bar keeps the empty title set at initialisation.
    if (webView)
        setTopViewWithTitle(webView->stringByEvaluatingJavaScriptFromString("document.title"));
}
