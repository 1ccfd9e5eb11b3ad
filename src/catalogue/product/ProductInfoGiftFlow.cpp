// The product page's gift road: the share to WeChat Moments, WeChat's answer, the share
// gate and the gift request with its answer.
#include "src/catalogue/product/ProductInfoViewController.h"

#include "platform/foundation/NSDate.h"
#include "platform/services/WXApi.h"
#include "platform/uikit/UIAlertView.h"
#include "src/catalogue/product/PrizeAddRecord.h"
#include "src/catalogue/product/ProductGiftRules.h"
#include "src/catalogue/product/ProductSuccessPanel.h"
#include "src/core/Keys.h"
#include "src/core/Records.h"
#include "src/core/RecordsAddresses.h"

namespace {

// Shown for 5 seconds when no share could be sent, and for 3 after a share WeChat reported as not
// done.
constexpr const char* kShareFirstTip = "请您分享，来获得心仪的礼品吧。";
constexpr double kNoWeChatTipSeconds = 5;
constexpr double kFailedShareTipSeconds = 3;

// A Moments (timeline) share of a web page: "activityUrl" as the page, "activityTitle" as the
// title and the product name as the description. bText false sends it as a media message instead
// of plain text.
std::shared_ptr<SendMessageToWXReq> momentsShareOf(const Json& product)
{
    auto page = WXWebpageObject::object();
    page->webpageUrl = Records::textOrEmpty(product, "activityUrl");
    auto message = WXMediaMessage::message();
    message->title = Records::textOrEmpty(product, "activityTitle");
    message->description = Records::textOrEmpty(product, "name");
    message->mediaObject = page;
    auto request = std::make_shared<SendMessageToWXReq>();
    request->bText = false;
    request->message = message;
    request->scene = WXSceneTimeline;
    return request;
}

}  // namespace

// ---- The share ----

void ProductInfoViewController::addProduct()
{
    // One share at a time: WeChat's answer (or the page going out of sight) ends it.
    if (awaitingShareResult_)
        return;
    // A share WeChat refuses (a product without its activity page) goes on as without WeChat.
    if (WXApi::isWXAppInstalled() && WXApi::sendReq(momentsShareOf(infoDic_))) {
        // The result observer is registered only once sendReq reports the request as sent.
        observeShareResult();
        return;
    }
    // Without a share, a required share only shows the tip; otherwise the gift goes ahead with no
    // share result: phone credit opens the form and an ordinary gift is requested.
    if (ProductGift::requiresShare(infoDic_))
        showHUDText(kShareFirstTip, kNoWeChatTipSeconds);
    else if (ProductGift::isPhoneCredit(check_, infoDic_))
        electronSuccessView(nullptr);
    else
        produceTicket(nullptr);
}

void ProductInfoViewController::observeShareResult()
{
    // Registering needs the page as a shared_ptr; when none owns it, nothing is registered and
    // awaitingShareResult_ stays false.
    auto self = weak_from_this().lock();
    if (!self)
        return;
    // Any earlier registration is dropped first, so one notification never reaches two observers.
    stopObservingShareResult();
    awaitingShareResult_ = true;
    auto weak = weakSelfAs<ProductInfoViewController>();
    // Phone credit listens for productTicket2 and goes through isShow to the form; an ordinary
    // gift listens for productTicket and goes to produceTicket. Both closures hold the page
    // weakly, so a late notification does nothing once the page is gone.
    if (ProductGift::isPhoneCredit(check_, infoDic_)) {
        NSNotificationCenter::defaultCenter().addObserver(
            self, NotificationName::productTicket2, [weak](const NSNotification& n) {
                if (auto page = weak.lock())
                    page->isShow(n);
            });
    } else {
        NSNotificationCenter::defaultCenter().addObserver(
            self, NotificationName::productTicket, [weak](const NSNotification& n) {
                if (auto page = weak.lock())
                    page->produceTicket(&n);
            });
    }
}

void ProductInfoViewController::stopObservingShareResult()
{
    // The flag clears first, so addProduct accepts a new share once this runs.
    awaitingShareResult_ = false;
    NSNotificationCenter::defaultCenter().removeObserver(weak_from_this());
}

bool ProductInfoViewController::passesShareGate(const NSNotification& shareResult)
{
    // One share, one answer: the next share registers again.
    stopObservingShareResult();
    // The gate passes when no share is required, or when the notification's object reads
    // "isNeedShare" as 1.
    if (!ProductGift::requiresShare(infoDic_) || ProductGift::shareSucceeded(shareResult.object))
        return true;
    showHUDText(kShareFirstTip, kFailedShareTipSeconds);
    return false;
}

// ---- Ordinary gifts ----

void ProductInfoViewController::produceTicket(const NSNotification* shareResult)
{
    if (shareResult) {
        if (!passesShareGate(*shareResult))
            return;
    } else if (ProductGift::requiresShare(infoDic_)) {
        // Reached without a share only when the gifts are given out.
        knockFinish();
        return;
    }
    requestGift();
}

void ProductInfoViewController::knockFinish()
{
    showPageAlert("您的手有点慢哟，本图文礼品已发完，抓紧抢别的东东吧！");
}

void ProductInfoViewController::requestGift()
{
    // dict_ may already hold a record that getKnockInfo or firstClick built; only when none exists
    // is a plain one made with the configured phone.
    if (dict_.is_null())
        dict_ = PrizeAddRecord::make(infoDic_, PrizeAddRecord::configuredTelephone());
    // A failed request is dropped here without any message, unlike the phone-credit road.
    sendGiftRequest([](ProductInfoViewController& page, bool success, const ServiceAnswer& answer) {
        if (success)
            page.giftAnswered(answer);
    });
}

void ProductInfoViewController::sendGiftRequest(GiftAnswerHandler answered)
{
    request<ProductInfoViewController>(kRequestPrizeAdd, {}, dict_, std::move(answered));
}

void ProductInfoViewController::giftAnswered(const ServiceAnswer& answer)
{
    // An answer that says neither grant nor refusal does nothing; the empty text means granted and
    // shows the panel, and any other text is shown as an alert.
    const std::optional<std::string> refusal = ProductGift::refusalOf(answer);
    if (!refusal)
        return;
    if (refusal->empty())
        successView();
    else
        showPageAlert(*refusal);
}

void ProductInfoViewController::showPageAlert(const std::string& message)
{
    auto self = weak_from_this().lock();
    std::weak_ptr<UIAlertViewDelegate> delegate;
    if (self)
        delegate = std::shared_ptr<UIAlertViewDelegate>(self, static_cast<UIAlertViewDelegate*>(this));
    auto alert = UIAlertView::create(std::string("提示"), message, delegate, std::string("确定"));
    alert->setBackgroundColor(UIColor::rgb255(40, 40, 40));
    alert->show();
}

std::shared_ptr<UIView> ProductInfoViewController::successView()
{
    // Built and added only once; a later call returns the same panel.
    if (!successView_) {
        successView_ = ProductSuccessPanel::make(infoDic_, NSDate::date(),
            UIControl::targetAction(weakSelfAs<ProductInfoViewController>(), &ProductInfoViewController::confirmClick));
        view()->addSubview(successView_);
        // The survey panel, when this page shows it, is hidden under the gift panel.
        setSurveyCoveredByGiftPanel(true);
    }
    return successView_;
}
