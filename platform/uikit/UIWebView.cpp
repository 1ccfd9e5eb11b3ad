/*
 * Fetches http and https pages through an HTTP client and shows only their text: the HTML's title
 * and body go into a multi-line label inside a vertically bouncing scroll view. Each load or stop
 * bumps generation_, and every asynchronous callback captures that number and a weak pointer,
 * doing nothing if the view is gone or a newer load or stop came in between. The delegate can veto
 * a request, then hears of the start and of either a finish or a failure. Script evaluation only
 * answers a request for the title.
 */
#include "platform/uikit/UIWebView.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/HtmlText.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat kTextMargin = 8;

// "document.title", give or take blanks and a closing ";".
bool asksForTitle(std::string script)
{
    // Blanks, tabs and newlines are removed anywhere, then trailing semicolons, e.g. "
    // document.title ; ;" becomes "document.title;;" and then "document.title".
    script.erase(
        std::remove_if(script.begin(), script.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n'; }),
        script.end());
    while (!script.empty() && script.back() == ';')
        script.pop_back();
    return script == "document.title";
}

NSError urlError(long code, std::string description)
{
    NSError error;
    error.domain = "NSURLErrorDomain";
    error.code = code;
    error.localizedDescription = std::move(description);
    return error;
}

}  // namespace

UIWebView::UIWebView() : UIWebView(CGRectZero) {}

UIWebView::UIWebView(CGRect frame) : UIView(frame)
{
    setBackgroundColor(UIColor::whiteColor());
}

// The scroll view and label are built here, on an owned view; layoutSubviews and showPage rely on
// them existing.
void UIWebView::initialize()
{
    UIView::initialize();
    scrollView_ = UIScrollView::create(bounds());
    scrollView_->setAlwaysBounceVertical(true);
    textLabel_ = UILabel::create();
    textLabel_->setNumberOfLines(0);
    textLabel_->setFont(UIFont::systemFontOfSize(16));
    scrollView_->addSubview(textLabel_);
    addSubview(scrollView_);
}

UIWebView::~UIWebView() = default;

void UIWebView::loadRequest(const NSURLRequest& request)
{
    // Keeps the view alive while delegate calls run; if the view is not owned, the lock yields
    // null.
    auto keep = weak_from_this().lock();
    // A veto returns before stopLoading, so any load already running continues.
    if (auto delegate = delegate_.lock();
        delegate && !delegate->shouldStartLoadWithRequest(this, request, UIWebViewNavigationType::Other))
        return;
    stopLoading();
    request_ = request;
    loading_ = true;
    auto generation = ++generation_;
    std::weak_ptr<UIView> weak = weak_from_this();
    if (auto delegate = delegate_.lock())
        delegate->webViewDidStartLoad(this);
    // The delegate's start callback may have loaded again or stopped, which moves the generation
    // on.
    if (generation != generation_)
        return;  // the delegate loaded something else meanwhile

    const auto& url = request.URL();
    // Only http and https URLs with a host are fetched. Anything else, including a missing URL,
    // fails later on the main run loop, so the delegate hears of the failure after loadRequest
    // returns.
    bool fetchable = url && (url->scheme() == "http" || url->scheme() == "https") && url->hasHost();
    if (!fetchable) {
        std::string text = url ? url->absoluteString() : "(null)";
        RunLoop::main().post([weak, generation, text] {
            auto self = std::static_pointer_cast<UIWebView>(weak.lock());
            if (self && self->generation_ == generation)
                self->fail(urlError(NSURLErrorUnsupportedURL, "unsupported URL: " + text));
        });
        return;
    }
    HttpRequest get;
    get.method = "GET";
    get.url = url->absoluteString();
    get.timeout = request.timeoutInterval();
    get.redirects = HttpRedirects::AnyOrigin;  // as a browser: a page's request carries nothing of the user's
    current_ = client_.send(std::move(get), [weak, generation](const HttpResponse& response) {
        auto self = std::static_pointer_cast<UIWebView>(weak.lock());
        if (!self || self->generation_ != generation)
            return;
        // The request has finished, so stopLoading has nothing to cancel.
        self->current_ = 0;
        // Any transport success with a positive status counts as a page, whatever the HTTP status
        // code.
        if (response.error == HttpErrorKind::None && response.status > 0) {
            self->finish(response);
            return;
        }
        long code = NSURLErrorUnknown;
        if (response.error == HttpErrorKind::Offline)
            code = NSURLErrorCannotConnectToHost;
        else if (response.error == HttpErrorKind::TimedOut)
            code = NSURLErrorTimedOut;
        // An empty error message falls back to the name of the error kind.
        self->fail(
            urlError(code, response.errorMessage.empty() ? httpErrorKindName(response.error) : response.errorMessage));
    });
}

void UIWebView::stopLoading()
{
    // Bumping the generation drops callbacks already queued; stopping sends nothing to the
    // delegate.
    ++generation_;
    loading_ = false;
    if (current_) {
        client_.cancel(current_);
        current_ = 0;
    }
}

void UIWebView::finish(const HttpResponse& response)
{
    loading_ = false;
    showPage(response.bodyText());
    if (auto delegate = delegate_.lock())
        delegate->webViewDidFinishLoad(this);
}

void UIWebView::fail(NSError error)
{
    loading_ = false;
    platform::logLine("UIWebView: load failed: " + error.localizedDescription);
    if (auto delegate = delegate_.lock())
        delegate->didFailLoadWithError(this, error);
}

void UIWebView::showPage(const std::string& html)
{
    platform::HtmlText page = platform::readHtmlText(html);
    title_ = page.title;
    text_ = page.body;
    textLabel_->setText(text_);
    // A new page starts at the top, and layout runs now so the label is sized to the text.
    scrollView_->setContentOffset(CGPointZero);
    setNeedsLayout();
    layoutIfNeeded();
}

std::string UIWebView::stringByEvaluatingJavaScriptFromString(const std::string& script) const
{
    if (asksForTitle(script))
        return title_;
    // Any other script is logged and answered with an empty string.
    platform::logLine("UIWebView: script not supported: " + script);
    return {};
}

void UIWebView::layoutSubviews()
{
    UIView::layoutSubviews();
    CGRect b = bounds();
    scrollView_->setFrame(CGRectMake(0, 0, b.size.width, b.size.height));
    // Width is clamped at zero, and the 1e6 height leaves the label effectively unbounded. E.g.
    // bounds 320 wide give a label 304 wide at (8, 8) and content 16 taller than the text.
    CGFloat width = std::max<CGFloat>(0, b.size.width - 2 * kTextMargin);
    // With no text the label has zero height, leaving only the 16-point margins as content.
    CGFloat height = text_.empty() ? 0 : std::ceil(textLabel_->sizeThatFits(CGSizeMake(width, 1e6)).height);
    textLabel_->setFrame(CGRectMake(kTextMargin, kTextMargin, width, height));
    scrollView_->setContentSize(CGSizeMake(b.size.width, height + 2 * kTextMargin));
}
