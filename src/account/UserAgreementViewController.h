#pragma once
// UserAgreementViewController: the user agreement, the server's page "license.html", in a
// web view below the title bar. The page is asked for again each time the screen comes
// into view; the title bar shows the page's own title once it has loaded (empty before,
// and when the page cannot be loaded).
#include "src/ui/BaseViewController.h"

#include "platform/uikit/UIWebView.h"

#include <memory>

class UserAgreementViewController : public BaseViewController, public UIWebViewDelegate {
    MORAVI_CREATE(UserAgreementViewController)

    // The web view under the title bar, this screen its delegate.
    void viewDidLoad() override;
    // Loads the page.
    void viewWillAppear(bool animated) override;
    // The page's title into the title bar.
    void webViewDidFinishLoad(UIWebView* webView) override;

    const std::shared_ptr<UIWebView>& webView() const { return webView_; }
    void setWebView(std::shared_ptr<UIWebView> webView) { webView_ = std::move(webView); }

protected:
    UserAgreementViewController() = default;
    // The title bar with an empty title and the back button.
    void initialize() override;

private:
    std::shared_ptr<UIWebView> webView_;
};
