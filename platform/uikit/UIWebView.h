#pragma once
// UIWebView: loads a page over HTTP (a GET through the HTTP client) and shows it plainly:
// the text of the page's body, one line per block, in a scroll view. Scripts do not run;
// stringByEvaluatingJavaScriptFromString answers "document.title" (the page's title)
// and nothing else.
//
// Any answer from the server finishes the load (an error page is a page too); a URL
// that cannot be fetched, a dead server or a time-out fails it. Loading a new request
// drops the one under way without a word to the delegate.
#include "platform/foundation/NSError.h"
#include "platform/net/HttpClient.h"
#include "platform/uikit/NSURLRequest.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <optional>
#include <string>

class UIWebView;
class UIScrollView;
class UILabel;

enum class UIWebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// All optional.
class UIWebViewDelegate {
public:
    virtual ~UIWebViewDelegate() = default;
    // False keeps the request from loading.
    virtual bool shouldStartLoadWithRequest(
        UIWebView* webView, const NSURLRequest& request, UIWebViewNavigationType navigationType)
    {
        return true;
    }
    virtual void webViewDidStartLoad(UIWebView* webView) {}
    virtual void webViewDidFinishLoad(UIWebView* webView) {}
    virtual void didFailLoadWithError(UIWebView* webView, const NSError& error) {}
};

class UIWebView : public UIView {
    MORAVI_CREATE(UIWebView)
    ~UIWebView() override;

    std::weak_ptr<UIWebViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<UIWebViewDelegate> delegate) { delegate_ = std::move(delegate); }
    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool on) { scalesPageToFit_ = on; }

    void loadRequest(const NSURLRequest& request);
    void stopLoading();
    bool isLoading() const { return loading_; }
    // The request last loaded (or being loaded).
    const std::optional<NSURLRequest>& request() const { return request_; }

    // "document.title" (a trailing ";" and blanks allowed): the page's title, empty
    // without one; any other script: the empty text.
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script) const;

    // What the page shows: its title and its body's text.
    const std::string& pageTitle() const { return title_; }
    const std::string& pageText() const { return text_; }
    const std::shared_ptr<UIScrollView>& scrollView() const { return scrollView_; }

    void layoutSubviews() override;

    // NSURLErrorDomain codes given to didFailLoadWithError.
    static constexpr long NSURLErrorUnsupportedURL = -1002;
    static constexpr long NSURLErrorTimedOut = -1001;
    static constexpr long NSURLErrorCannotConnectToHost = -1004;
    static constexpr long NSURLErrorUnknown = -1;

protected:
    UIWebView();
    explicit UIWebView(CGRect frame);
    void initialize() override;

private:
    void finish(const HttpResponse& response);
    void fail(NSError error);
    void showPage(const std::string& html);

    std::weak_ptr<UIWebViewDelegate> delegate_;
    bool scalesPageToFit_ = false;
    std::optional<NSURLRequest> request_;
    HttpClient client_;
    HttpClient::RequestId current_ = 0;
    bool loading_ = false;
    std::uint64_t generation_ = 0;  // a newer load voids answers to older ones
    std::string title_;
    std::string text_;
    std::shared_ptr<UIScrollView> scrollView_;
    std::shared_ptr<UILabel> textLabel_;
};
