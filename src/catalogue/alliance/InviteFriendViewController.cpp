/*
 * Builds the invitation page: a grey scroll view holding a white panel of six share buttons and,
 * once the server's share content arrives, a card with a QR code of the invitation link.
 * viewDidLoad lays out the scroll view, makes the panel and requests the content. shareAnswered
 * fills share_ from the answer's three entries, enables the buttons and makes the card, while
 * loadShareImage fetches the share image into share_.shareImageData. topView and bottomView make
 * their views on first call and cache them. The QR image is drawn only when the card is made, so
 * bottomView must first run after share_.shareUrl is set.
 */
#include "src/catalogue/alliance/InviteFriendViewController.h"

#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/uikit/ClassRegistry.h"
#include "platform/uikit/LayoutConstraints.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "src/core/QRCodeImage.h"
#include "src/core/Records.h"
#include "src/core/RecordsAddresses.h"
#include "src/ui/InviteButton.h"
#include "src/ui/ScreenFactors.h"
#include "src/ui/ScreenMetrics.h"
#include "src/ui/UIView+Category.h"

#include <string>

namespace {

MORAVI_REGISTER_CONTROLLER(InviteFriendViewController);

constexpr CGFloat kCardMargin = 17;
constexpr CGFloat kCardGap = 12;
// The QR code's red frame, drawn over the code's edge.
constexpr CGFloat kQRFrameWidth = 4;
// The entries of the share content's answer, in the server's id order (10, 11, 12).
constexpr std::size_t kImageEntry = 0;
constexpr std::size_t kTextEntry = 1;
constexpr std::size_t kLinkEntry = 2;

constexpr const char* kTargetTitles[] = {"微信好友", "朋友圈", "新浪微博", "QQ好友", "QQ空间", "短信"};

// Equal red, green and blue levels: grey(238) is the page's light grey, grey(52) the label's dark
// grey.
UIColor grey(int level)
{
    return UIColor::rgb255(level, level, level);
}

// The "str" of entry `index`, the empty text when the entry or its text is missing.
std::string constantText(const Json& entries, std::size_t index)
{
    // For the entries [{"str":"a"}, {}], index 1 and index 2 both give the empty text.
    return Records::textOrEmpty(Records::element(entries, index), "str");
}

}  // namespace

InviteFriendViewController::~InviteFriendViewController()
{
    // Cancels any load still registered under this object, the key loadShareImage passes to the
    // loader.
    RemoteImageLoader::shared().cancel(this);
}

void InviteFriendViewController::initialize()
{
    BaseViewController::initialize();
    setTopViewWithTitle("邀请好友");
}

void InviteFriendViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    scrollView()->setFrame(contentFrame());
    scrollView()->setBackgroundColor(grey(238));
    // Calling topView here makes the panel and adds it to the scroll view before the request is
    // sent.
    topView()->setAlpha(1);
    getShareMessage();
}

// ---- Views ----

std::shared_ptr<UIView> InviteFriendViewController::topView()
{
    // Built once; a view given through setTopView is returned as it is and is never added to the
    // scroll view here.
    if (!topView_) {
        const CGFloat s = platform::screenHeightFactor();
        const CGFloat width = screenSize().width;
        // At factor 1, the label is 35 high, the line sits at 35, and the buttons start at 46.5
        // and 129.5. The second row ends at 201.5, inside the panel's 219.
        auto panel = UIView::create(CGRectMake(0, 0, width, 219 * s));
        panel->setBackgroundColor(UIColor::whiteColor());

        auto label = UILabel::create(CGRectMake(0, 0, width, 35 * s));
        label->setText("分享到");
        label->setTextColor(grey(52));
        label->setTextAlignment(NSTextAlignment::Center);
        label->setFont(UIFont::systemFontOfSize(15 * s));
        panel->addSubview(label);

        auto line = UIImageView::create(CGRectMake(0, UIViewCategory::bottom(*label), width, 0.5));
        line->setImage(UIImage::imageNamed("lineImage"));
        panel->addSubview(line);

        // The tag is the index into targets_ and kTargetTitles and the suffix of the image name
        // "shareButton_<tag>".
        for (long tag = 0; tag < kShareTargetCount; ++tag) {
            targets_[std::size_t(tag)] = makeTargetButton(tag, UIViewCategory::bottom(*line) + 11);
            panel->addSubview(targets_[std::size_t(tag)]);
        }
        topView_ = panel;
        scrollView()->addSubview(panel);
    }
    return topView_;
}

std::shared_ptr<InviteButton> InviteFriendViewController::makeTargetButton(long tag, CGFloat top)
{
    const CGFloat s = platform::screenHeightFactor();
    const CGFloat width = screenSize().width / 3;
    auto button = InviteButton::buttonWithType(UIButtonType::Custom);
    // A grid of three columns: tag 4 sits in column 1 of row 1, at x = width / 3 and y = top + 83
    // * s.
    button->setFrame(CGRectMake(double(tag % 3) * width, top + double(tag / 3) * 83 * s, width, 72 * s));
    button->setImage(UIImage::imageNamed("shareButton_" + std::to_string(tag)), UIControlStateNormal);
    button->setTitle(std::string(kTargetTitles[tag]), UIControlStateNormal);
    button->setTitleColor(grey(89), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    button->titleLabel()->setTextAlignment(NSTextAlignment::Center);
    button->setTag(tag);
    // Inert until the share content has arrived: nothing empty is shared.
    button->setEnabled(hasShareContent_);
    button->addTarget(weakSelfAs<InviteFriendViewController>(), &InviteFriendViewController::shareAction,
        UIControlEventTouchUpInside);
    return button;
}

std::shared_ptr<UIView> InviteFriendViewController::bottomView()
{
    if (!bottomView_) {
        const CGFloat s = platform::screenHeightFactor();
        const CGFloat width = screenSize().width - 2 * kCardMargin;
        auto card = UIView::create();
        card->setBackgroundColor(UIColor::whiteColor());
        card->layer().cornerRadius = 10;
        scrollView()->addSubview(card);
        auto panel = topView();
        // Hung by constraints under the panel, 17 points from the left and as wide as the screen
        // less both margins.
        mas_makeConstraints(card, [&](ConstraintMaker& make) {
            make.left().equalTo(kCardMargin);
            make.top().equalTo(panel->mas_bottom()).offset(kCardGap);
            make.width().equalTo(width);
            make.height().equalTo(291 * s);
        });

        auto caption = UILabel::create(CGRectMake(0, 20 * s, width, 18 * s));
        caption->setText("扫描下方二维码关注Moravi最新动态");
        caption->setTextColor(UIColor::blackColor());
        caption->setTextAlignment(NSTextAlignment::Center);
        caption->setFont(UIFont::systemFontOfSize(15 * s));
        card->addSubview(caption);

        auto scanMark = UIImageView::create();
        scanMark->setImage(UIImage::imageNamed("scanImage"));
        card->addSubview(scanMark);
        mas_makeConstraints(scanMark, [&](ConstraintMaker& make) {
            make.size().equalTo(CGSizeMake(29 * s, 29 * s));
            make.centerX().equalTo(card);
            make.bottom().equalTo(card).offset(-14 * s);
        });

        // On the card (not over the page), so that it moves with the card when the content scrolls.
        const CGFloat qrSide = 177 * s;
        auto qrView = UIImageView::create();
        qrView->layer().borderColor = UIColor::redColor();
        qrView->layer().borderWidth = kQRFrameWidth;
        qrView->layer().cornerRadius = 6;
        // Encodes share_.shareUrl as it stands when the card is made; a later change to the link
        // does not redraw the code.
        qrView->setImage(
            QRCodeImage::imageForText(share_.shareUrl, qrSide, UIScreen::mainScreen().scale(), kQRFrameWidth));
        card->addSubview(qrView);
        mas_makeConstraints(qrView, [&](ConstraintMaker& make) {
            make.size().equalTo(CGSizeMake(qrSide, qrSide));
            make.centerX().equalTo(card);
            make.bottom().equalTo(scanMark->mas_top()).offset(-15 * s);
        });

        // At factor 1: 219 + 12 + 291 + 12 = 534 points, so the card and a gap below it can be
        // scrolled into view.
        scrollView()->setContentSize(
            CGSizeMake(screenSize().width, UIViewCategory::bottom(*panel) + kCardGap + 291 * s + kCardGap));
        bottomView_ = card;
        qrCodeView_ = qrView;
    }
    return bottomView_;
}

// ---- The share content ----

void InviteFriendViewController::getShareMessage()
{
    // Sent with no parameters; a failed request leaves the buttons disabled and no card.
    request<InviteFriendViewController>(kRequestInviteShare, {}, nullptr,
        [](InviteFriendViewController& self, bool success, const ServiceAnswer& answer) {
            if (success)
                self.shareAnswered(answer);
        });
}

void InviteFriendViewController::shareAnswered(const ServiceAnswer& answer)
{
    // With no entries, nothing is set and the buttons stay disabled.
    const Json& entries = Records::contentList(answer.value());
    // The card is made once: a later answer (there is none in one visit) changes nothing.
    if (entries.empty() || hasShareContent_)
        return;
    // An answer shorter than three entries, or an entry without its text, leaves that value empty.
    share_.shareContent = constantText(entries, kTextEntry);
    share_.shareUrl = constantText(entries, kLinkEntry);
    loadShareImage(constantText(entries, kImageEntry));
    // Set after both texts, so any tap that passes the check in shareAction sees them.
    hasShareContent_ = true;
    // Only buttons already made are enabled; a slot is null if topView has not run.
    for (auto& target : targets_)
        if (target)
            target->setEnabled(true);
    // The card is made here, after the link is set, so its QR code encodes the link.
    bottomView()->setAlpha(1);
}

void InviteFriendViewController::loadShareImage(const std::string& path)
{
    // An empty path means no image; every share then goes without one.
    if (path.empty())
        return;
    auto url = Records::urlWithEscapesDecoded(Records::imageURL(path));
    // An address that cannot be turned into a URL leaves the share image empty.
    if (!url)
        return;
    // The weak reference lets a load that finishes after the page has gone do nothing.
    auto weak = weakSelfAs<InviteFriendViewController>();
    RemoteImageLoader::shared().load(
        url->absoluteString(), this, [weak](std::shared_ptr<UIImage> image, const ImageLoadError&) {
            auto self = weak.lock();
            // A failed load gives no image and leaves the previous bytes as they were; the error
            // is not read.
            if (self && image)
                self->share_.shareImageData = image->pngData();
        });
}
