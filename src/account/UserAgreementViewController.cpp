/*
 * Shows the agreement page in a web view. viewDidLoad makes the view and sets this screen as its
 * delegate. viewWillAppear loads the address every time the screen appears, and the end of each
 * load puts the page's title in the title bar.
 */
#include "src/account/UserAgreementViewController.h"

#include "src/core/RecordsAddresses.h"

#include "platform/foundation/URLEscaping.h"
#include "platform/uikit/ClassRegistry.h"
#include "src/ui/ScreenMetrics.h"

namespace {
MORAVI_REGISTER_CONTROLLER(UserAgreementViewController);
}  // namespace

void UserAgreementViewController::initialize()
{
    BaseViewController::initialize();
    setTopViewWithTitle("");
}

void UserAgreementViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    auto web = UIWebView::create();
    web->setFrame(contentFrame());
    web->setDelegate(weakSelfAs<UIWebViewDelegate>());
    view()->addSubview(web);
    webView_ = web;
}

void UserAgreementViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    const std::string address = Records::licensePageURL();
    // When the address cannot be unescaped, it is used as it is.
    const std::string unescaped = platform::replacingPercentEscapes(address).value_or(address);
    webView_->loadRequest(NSURLRequest::requestWithURL(NSURL::URLWithString(unescaped)));
}

void UserAgreementViewController::webViewDidFinishLoad(UIWebView* webView)
{
    // The page's own document.title replaces the empty title set in initialize.
    setTopViewWithTitle(webView->stringByEvaluatingJavaScriptFromString("document.title"));
}
