/*
 * Shows a poster's web page: viewDidLoad loads the poster record's "url" into a web view that
 * fills the screen below the 50-point strip and above a 30-point bottom gap, then builds the strip
 * and sends the click log. The strip is made once by topView and cached in topView_, so later
 * calls return the same view without adding it again. Its back button pops the navigation stack.
 * Both the page load and the click log read "url" through textOrEmpty, so a poster without one
 * loads an empty address and logs empty text.
 */
#include "src/catalogue/alliance/NoteViewController.h"

#include "platform/graphics/UIImage.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIWebView.h"
#include "src/catalogue/home/AdClickLog.h"
#include "src/core/Records.h"

namespace {
constexpr CGFloat kWebViewBottomGap = 30;
constexpr CGFloat kTopViewHeight = 50;
}  // namespace

void NoteViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    const CGSize size = view()->frame().size;
    // The page starts below the strip, which would otherwise hide its first lines: a short
    // page does not scroll, so they could never be brought into sight.
    auto webView =
        UIWebView::create(CGRectMake(0, kTopViewHeight, size.width, size.height - kTopViewHeight - kWebViewBottomGap));
    webView->loadRequest(NSURLRequest::requestWithURL(NSURL::URLWithString(Records::textOrEmpty(infoDic_, "url"))));
    view()->addSubview(webView);
    // Called only for its side effect: the first access creates the strip and adds it to the view
    // after the web view, so it lies on top.
    topView();
    updateList();
}

std::shared_ptr<UIView> NoteViewController::topView()
{
    if (!topView_) {
        auto strip = UIView::create(CGRectMake(0, 0, view()->frame().size.width, kTopViewHeight));
        strip->setBackgroundColor(UIColor::lightGrayColor());
        auto back = UIButton::buttonWithType(UIButtonType::Custom);
        back->setFrame(CGRectMake(0, 25, 20, 20));
        back->setBackgroundImage(UIImage::imageNamed("System_Nav_Back_btn"), UIControlStateNormal);
        back->addTarget(weakSelfAs<NoteViewController>(), &NoteViewController::goBackView, UIControlEventTouchUpInside);
        strip->addSubview(back);
        topView_ = strip;
        view()->addSubview(strip);
    }
    return topView_;
}

UIStatusBarStyle NoteViewController::preferredStatusBarStyle() const
{
    return UIStatusBarStyle::Default;
}

void NoteViewController::goBackView()
{
    // Without a navigation controller the tap does nothing.
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void NoteViewController::updateList()
{
    AdClickLog::send(this, Records::textOrEmpty(infoDic_, "url"));
}
