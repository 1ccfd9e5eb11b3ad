#pragma once
// FloatingWindowJumpViewController: the page the floating promotion leads to. Its address
// loads in a web view below the title bar at every appearance, each appearance logs the
// click with the server, and the title bar shows the page's document title once loaded.
#include "platform/uikit/UIWebView.h"
#include "src/ui/BaseViewController.h"

#include <memory>
#include <optional>
#include <string>

class FloatingWindowJumpViewController : public BaseViewController, public UIWebViewDelegate {
    MORAVI_CREATE(FloatingWindowJumpViewController)

    // The promotion page's address, set by the opener before the page shows.
    const std::optional<std::string>& jumpURL() const { return jumpURL_; }
    void setJumpURL(std::optional<std::string> url) { jumpURL_ = std::move(url); }
    const std::shared_ptr<UIWebView>& webView() const { return webView_; }
    void setWebView(std::shared_ptr<UIWebView> view) { webView_ = std::move(view); }

    // The web view, below the title bar.
    void viewDidLoad() override;
    // Loads the page (its address with percent escapes decoded), then logs the click.
    void viewWillAppear(bool animated) override;
    // The click log (request 25) with the page's address as "keyValue"; its answer is
    // ignored.
    void updateList();
    // The title bar shows the page's document title.
    void webViewDidFinishLoad(UIWebView* webView) override;

protected:
    FloatingWindowJumpViewController() = default;
    // The title bar with no title yet.
    void initialize() override;

private:
    std::optional<std::string> jumpURL_;
    std::shared_ptr<UIWebView> webView_;
};
