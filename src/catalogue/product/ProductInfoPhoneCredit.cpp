// The product page's phone-credit road: after the share, the form that asks for the
// mobile number twice, the gift request carrying it and the panel of a granted gift.
#include "src/catalogue/product/ProductInfoViewController.h"

#include "platform/foundation/JsonValues.h"
#include "platform/foundation/NSDate.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UITextField.h"
#include "src/catalogue/product/PhoneCreditForm.h"
#include "src/catalogue/product/PhoneCreditSuccessPanel.h"
#include "src/catalogue/product/PrizeAddRecord.h"
#include "src/catalogue/product/ProductGiftRules.h"
#include "src/catalogue/product/SurveyOptions.h"
#include "src/core/Keys.h"
#include "src/ui/UIView+Category.h"

namespace {

// How long the form's tips (empty number, mismatch, server error) stay up.
constexpr double kFormTipSeconds = 2;

}  // namespace

void ProductInfoViewController::isShow(const NSNotification& shareResult)
{
    // The target of the productTicket2 observer; it hands the share result on to the gate.
    electronSuccessView(&shareResult);
}

void ProductInfoViewController::electronSuccessView(const NSNotification* shareResult)
{
    // Without a notification (from addProduct when no share could be sent) the gate is skipped.
    if (shareResult && !passesShareGate(*shareResult))
        return;
    showPhoneNumberForm();
}

void ProductInfoViewController::showPhoneNumberForm()
{
    // The form is built once from the lazily made fields, so its fields and keyboard observers
    // last across showings.
    if (!electronSuccessView_) {
        electronSuccessView_ = PhoneCreditForm::make(infoDic_, textfield(), confirmTextfild(),
            UIControl::targetAction(
                weakSelfAs<ProductInfoViewController>(), &ProductInfoViewController::electronProduceTicket));
        followKeyboardWithPhoneNumberForm();
    }
    // Both fields are emptied at each showing, also after a refusal left the old number in them.
    textfield()->setText("");
    confirmTextfild()->setText("");
    view()->addSubview(electronSuccessView_);  // in front, also when it was there already
    setSurveyCoveredByGiftPanel(true);
}

void ProductInfoViewController::followKeyboardWithPhoneNumberForm()
{
    // Observed apart from the page's own registrations, which a share result ends.
    auto weak = weakSelfAs<ProductInfoViewController>();
    // moved(shown) makes a handler: on show it reads the keyboard's end frame from userInfo, and
    // on hide it passes none, so topOver returns kFormTop.
    auto moved = [weak](bool shown) {
        return [weak, shown](const NSNotification& notification) {
            if (auto self = weak.lock())
                self->placePhoneNumberForm(shown ? std::optional(CGRectFromJson(platform::field(
                                                       notification.userInfo, UIKeyboardFrameEndUserInfoKey)))
                                                 : std::nullopt);
        };
    };
    auto& centre = NSNotificationCenter::defaultCenter();
    keyboardObservers_ = {centre.addObserverForName(UIKeyboardWillShowNotification, moved(true)),
        centre.addObserverForName(UIKeyboardWillHideNotification, moved(false))};
}

void ProductInfoViewController::placePhoneNumberForm(std::optional<CGRect> keyboard)
{
    const auto& form = electronSuccessView_;
    // Keyboard moves are ignored while the form isn't built or isn't on screen, as after a refusal
    // removed it.
    if (!form || !form->superview())
        return;
    auto titleBar = topTitleView();
    std::optional<CGFloat> keyboardTop;
    if (keyboard)
        keyboardTop = view()->convertRectFromView(*keyboard, nullptr).minY();
    const CGFloat top = PhoneCreditForm::topOver(keyboardTop, UIViewCategory::bottom(*titleBar));
    // Raised, the form's top slides under the title bar, which stays in front with its
    // back button; lowered, the form is in front again.
    const bool underTitleBar = top < UIViewCategory::bottom(*titleBar);
    // The title bar goes just above the form; when lowered, the form is brought forward only if it
    // was under the bar, so other order is left alone.
    if (underTitleBar)
        view()->insertSubviewAbove(titleBar, form.get());
    else if (phoneNumberFormUnderTitleBar_)
        view()->bringSubviewToFront(form.get());
    phoneNumberFormUnderTitleBar_ = underTitleBar;
    UIView::animateWithDuration(platform::Keyboard::animationDuration, [&] { UIViewCategory::setY(*form, top); });
}

std::shared_ptr<UITextField> ProductInfoViewController::textfield()
{
    // Made once and reused by the form, the request record and the success panel.
    if (!textfield_)
        textfield_ = PhoneCreditForm::makeNumberField(false);
    return textfield_;
}

std::shared_ptr<UITextField> ProductInfoViewController::confirmTextfild()
{
    if (!confirmTextfild_)
        confirmTextfild_ = PhoneCreditForm::makeNumberField(true);
    return confirmTextfild_;
}

void ProductInfoViewController::electronProduceTicket()
{
    // Putting the keyboard away first lowers the form through the hide notification before any tip
    // shows.
    view()->endEditing(true);
    const std::string number = textfield()->text();
    if (number.empty()) {
        showHUDText("手机号不能为空", kFormTipSeconds);
        return;
    }
    // Any text typed twice alike is taken as the number; the server judges it.
    if (number != confirmTextfild()->text()) {
        showHUDText("请保持号码一致", kFormTipSeconds);
        return;
    }
    std::optional<Records::SurveyAnswers> survey;
    // surveyAskedHere_ stays true after firstClick removes the survey panel, so the chosen codes
    // still go with the number.
    if (surveyShownHere())
        survey = Survey::chosenCodes();
    // Rebuilt each time with the typed number, replacing any record getKnockInfo or the survey
    // made.
    dict_ = PrizeAddRecord::make(infoDic_, number, survey);
    sendGiftRequest([](ProductInfoViewController& page, bool success, const ServiceAnswer& answer) {
        page.phoneCreditAnswered(success, answer);
    });
}

void ProductInfoViewController::phoneCreditAnswered(bool success, const ServiceAnswer& answer)
{
    // A failed request counts as an answer that says neither.
    const std::optional<std::string> refusal = success ? ProductGift::refusalOf(answer) : std::nullopt;
    if (refusal && refusal->empty()) {
        // On a grant the success panel goes on top of the form, which stays below it, and
        // used-ticket lists are told to refresh.
        electronView();
        NSNotificationCenter::defaultCenter().postNotificationName(NotificationName::refreshUsedTicket);
        return;
    }
    // Any refusal or failure takes the form away and uncovers the survey panel.
    if (electronSuccessView_)
        electronSuccessView_->removeFromSuperview();
    setSurveyCoveredByGiftPanel(false);
    // An answer that says neither grant nor refusal is as a failed request.
    if (refusal)
        showPageAlert(*refusal);
    else
        showHUDText("服务器异常", kFormTipSeconds);
}

std::shared_ptr<UIView> ProductInfoViewController::electronView()
{
    if (!electronView_) {
        // The first field still holds the number just sent, since it is cleared only when the form
        // is shown again.
        electronView_ = PhoneCreditSuccessPanel::make(infoDic_, textfield()->text(), NSDate::date(),
            UIControl::targetAction(weakSelfAs<ProductInfoViewController>(), &ProductInfoViewController::confirmClick));
        view()->addSubview(electronView_);
    }
    return electronView_;
}
