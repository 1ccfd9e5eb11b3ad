#pragma once
// ProductInfoViewController: the product page, where a user obtains a gift ticket by
// sharing the product's activity page to WeChat Moments.
//
// The page shows the product's large image under the title bar "产品活动", a map button in
// the title bar and the get button at the bottom. The get button shares the product; the
// application delegate posts WeChat's answer as "productTicket" (ordinary gifts) and
// "productTicket2" (phone credit); the page applies the share gate and asks for the gift
// ("prize/add"). A granted gift shows the success panel, whose "确定" switches to the
// "我的券" tab; a refusal shows the server's message in an alert that returns to the home
// list. While loading, the page asks whether this device has answered the survey, and a
// page opened from a banner logs the banner's click.
//
// The opener hands the page its product (infoDic) and where it comes from (check, banner,
// bannerId) before pushing it. Main thread only.
#include "platform/foundation/Json.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "src/core/RecordsBuilt.h"
#include "src/core/ServiceAnswer.h"
#include "src/ui/BaseViewController.h"
#include "src/ui/ProductPageOpening.h"

#include <memory>
#include <string>

class UIButton;
class UIImageView;
class UITextField;
class UIView;

class ProductInfoViewController : public BaseViewController, public ProductPageOpening {
    MORAVI_CREATE(ProductInfoViewController)
    ~ProductInfoViewController() override;

    // ---- What the opener hands over ----
    // Opened from the home list's phone-credit category.
    bool check() const override { return check_; }
    void setCheck(bool check) override { check_ = check; }
    // The ProductRecord shown; read, never changed.
    const Json& infoDic() const override { return infoDic_; }
    void setInfoDic(const Json& product) override { infoDic_ = product; }
    // "1" when opened from a home banner; empty otherwise.
    std::string banner() const override { return banner_; }
    void setBanner(const std::string& banner) override { banner_ = banner; }
    // The banner's poster "id", sent with the click log.
    std::string bannerId() const override { return bannerId_; }
    void setBannerId(const std::string& bannerId) override { bannerId_ = bannerId; }

    // The parameters of the next gift request (PrizeAddRecord); JSON null while unset.
    const Json& dict() const { return dict_; }
    void setDict(Json record) { dict_ = std::move(record); }

    // ---- Life cycle ----
    // Title bar "产品活动", the map button, the survey lookup, the banner's click log.
    void viewDidLoad() override;
    // The product image and the get button (made at the first appearance).
    void viewWillAppear(bool animated) override;
    // A page out of sight takes no share result.
    void viewWillDisappear(bool animated) override;

    // ---- Views, made on first access ----
    // The title bar's "定位" button; opens the vendor map.
    std::shared_ptr<UIButton> locationButton();
    // The product's image between the title bar and the get button.
    std::shared_ptr<UIImageView> productImageView();
    // The full-width button at the bottom; its action is chosen when it is made.
    std::shared_ptr<UIButton> getProductButton();
    // The panel of a granted ordinary gift, added to the page's view.
    std::shared_ptr<UIView> successView();

    // ---- Actions ----
    // Pushes the vendor map (when that screen exists in this build).
    void jumoToMapVC();
    // Shares the product to WeChat Moments, or without WeChat goes on as the product allows.
    void addProduct();
    // The gift road of an ordinary product: `shareResult` is WeChat's answer, or null when
    // no share was made. Applies the share gate, then asks for the gift.
    void produceTicket(const NSNotification* shareResult);
    // The get button's gift road where there is nothing to share first.
    void produceTicketUnshared() { produceTicket(nullptr); }
    // The alert that the gifts are given out.
    void knockFinish();
    // "确定" of a success panel: the ticket list refreshes, the "我的券" tab shows, the page goes.
    void confirmClick();
    // Any button of the page's alerts returns to the root of the navigation stack.
    void clickedButtonAtIndex(UIAlertView* alertView, long buttonIndex) override;
    // The banner's click log.
    void updateList();

    // ---- Phone credit ----
    // WeChat's answer for a phone-credit product.
    void isShow(const NSNotification& shareResult);
    // The share gate, then the phone-number form, its fields cleared and in front of
    // everything; `shareResult` is null without a share.
    void electronSuccessView(const NSNotification* shareResult);
    // The phone-number form; null until it was first shown.
    std::shared_ptr<UIView> electronSuccessView() const { return electronSuccessView_; }
    // The form's two fields: the number, and the number typed again.
    std::shared_ptr<UITextField> textfield();
    std::shared_ptr<UITextField> confirmTextfild();
    // The form's "确定": a number typed twice alike asks for the gift with it.
    void electronProduceTicket();
    // The panel of a granted phone-credit gift, added to the page's view over the form.
    std::shared_ptr<UIView> electronView();

    // ---- Survey ----
    // Asks whether this device has answered the survey; an answered survey prepares the
    // gift request's parameters, an unanswered one shows the survey panel.
    void getKnockInfo();
    // The survey panel, made hidden in the page's view on first access.
    std::shared_ptr<UIView> firstview();
    // An option's button: toggles it and makes the option its group's answer.
    void radioClick(UIButton* option);
    // The survey's "确定": the answers join the gift request and are saved; the panel goes.
    void firstClick();
    // Gives the push service this device's tags: the city and the saved answers' texts.
    void writeLabelAction();
    // The saved answers as texts ("女", "25--35岁", "学生"); empty until saved on this page.
    const std::string& gender() const { return gender_; }
    void setGender(const std::string& text) { gender_ = text; }
    const std::string& age() const { return age_; }
    void setAge(const std::string& text) { age_ = text; }
    const std::string& job() const { return job_; }
    void setJob(const std::string& text) { job_ = text; }

protected:
    ProductInfoViewController() = default;
    // Nothing of its own is made at creation: the page builds itself when its view loads,
    // after the opener has handed it the product.

private:
    // The title bar's map button, as made before it is placed.
    std::shared_ptr<UIButton> makeMapButton() const;

    // Share results: at most one registration, for the name of this product's road. While
    // registered the page awaits its share's result and starts no other share.
    void observeShareResult();
    void stopObservingShareResult();
    // Ends the registration for this share's result; false (and the tip) when a forced
    // share did not succeed.
    bool passesShareGate(const NSNotification& shareResult);

    // Sends "prize/add" with dict(), building the three-key record when it is unset.
    void requestGift();
    void giftAnswered(const ServiceAnswer& answer);
    // Sends "prize/add" with dict() as it stands; `answered` gets the page and the answer.
    using GiftAnswerHandler = void (*)(ProductInfoViewController& page, bool success, const ServiceAnswer& answer);
    void sendGiftRequest(GiftAnswerHandler answered);
    // An alert "提示" with `message` and "确定", this page its delegate.
    void showPageAlert(const std::string& message);

    // Survey: shows the panel; after a save, the answers' texts and the push tags.
    void showSurvey();
    void surveySaved(const Records::SurveyAnswers& codes);
    // Whether this page has asked the survey (the device had not answered it), also while
    // a gift panel hides it and after its confirm removed it.
    bool surveyShownHere() const;
    // A gift panel in front hides the unconfirmed survey; the survey shows again when
    // the panel goes.
    void setSurveyCoveredByGiftPanel(bool covered);
    bool giftPanelShows() const;

    // Phone credit: the form in front with empty fields; what the gift request's answer shows.
    void showPhoneNumberForm();
    void phoneCreditAnswered(bool success, const ServiceAnswer& answer);
    // While the keyboard shows, the form rises so that its "确定" stays above it; it goes
    // back when the keyboard hides. `keyboard`: the keyboard's frame on screen, none when hidden.
    void followKeyboardWithPhoneNumberForm();
    void placePhoneNumberForm(std::optional<CGRect> keyboard);

    bool check_ = false;
    Json infoDic_;
    std::string banner_;
    std::string bannerId_;
    Json dict_;
    bool awaitingShareResult_ = false;
    std::shared_ptr<UIButton> locationButton_;
    std::shared_ptr<UIImageView> productImageView_;
    std::shared_ptr<UIButton> getProductButton_;
    std::shared_ptr<UIView> successView_;
    std::shared_ptr<UIView> firstview_;
    bool surveyAskedHere_ = false;
    std::string gender_;
    std::string age_;
    std::string job_;
    std::shared_ptr<UIView> electronSuccessView_;
    std::shared_ptr<UITextField> textfield_;
    std::shared_ptr<UITextField> confirmTextfild_;
    std::shared_ptr<UIView> electronView_;
    std::vector<std::shared_ptr<void>> keyboardObservers_;
    bool phoneNumberFormUnderTitleBar_ = false;
};
