// The product page's one-time survey: whether this device has answered it, the panel that
// asks, saving the answers and the push tags they become.
#include "src/catalogue/product/ProductInfoViewController.h"

#include "platform/uikit/UIButton.h"
#include "src/catalogue/product/PrizeAddRecord.h"
#include "src/catalogue/product/SurveyOptions.h"
#include "src/catalogue/product/SurveyPanel.h"
#include "src/catalogue/product/SurveyPushTags.h"
#include "src/core/RecordsAddresses.h"
#include "src/core/TextFieldCheckAlert.h"

void ProductInfoViewController::getKnockInfo()
{
    const std::string imei = PrizeAddRecord::deviceIdentifier();
    request<ProductInfoViewController>(kRequestUserInfo, {imei}, nullptr,
        [](ProductInfoViewController& page, bool success, const ServiceAnswer& answer) {
            // Only a survey state the server actually sent counts (a dictionary whose
            // "imei", when present, is a text); anything else is as a failed lookup.
            if (!success || answer.kind() != ServiceAnswer::Kind::Body || !answer.value().is_object())
                return;
            const Json& answeredBy = answer.objectForKey("imei");
            if (!answeredBy.is_null() && !answeredBy.is_string())
                return;
            if (TextFieldCheckAlert::isStringNull(answeredBy))
                page.showSurvey();
            else
                page.setDict(PrizeAddRecord::make(page.infoDic(), PrizeAddRecord::configuredTelephone()));
        });
}

std::shared_ptr<UIView> ProductInfoViewController::firstview()
{
    if (!firstview_) {
        const auto self = weakSelfAs<ProductInfoViewController>();
        firstview_ = SurveyPanel::make(UIControl::targetAction(self, &ProductInfoViewController::radioClick),
            UIControl::targetAction(self, &ProductInfoViewController::firstClick));
        view()->addSubview(firstview_);
    }
    return firstview_;
}

void ProductInfoViewController::showSurvey()
{
    surveyAskedHere_ = true;
    // A gift panel already in front keeps it hidden until the panel goes.
    firstview()->setHidden(giftPanelShows());
}

bool ProductInfoViewController::surveyShownHere() const
{
    return surveyAskedHere_;
}

void ProductInfoViewController::setSurveyCoveredByGiftPanel(bool covered)
{
    // Once confirmed the panel is gone from the page and stays so.
    if (surveyAskedHere_ && firstview_ && firstview_->superview())
        firstview_->setHidden(covered);
}

bool ProductInfoViewController::giftPanelShows() const
{
    for (const auto& panel : {successView_, electronSuccessView_, electronView_})
        if (panel && panel->superview())
            return true;
    return false;
}

void ProductInfoViewController::radioClick(UIButton* option)
{
    if (!option)
        return;
    // Each button toggles on its own; the group's answer is the option tapped last.
    option->setSelected(!option->isSelected());
    if (std::optional<Survey::Option> chosen = Survey::optionWithTag(option->tag()))
        Survey::choose(*chosen);
}

void ProductInfoViewController::firstClick()
{
    const std::string imei = PrizeAddRecord::deviceIdentifier();
    const Records::SurveyAnswers codes = Survey::chosenCodes();
    dict_ = PrizeAddRecord::make(infoDic_, PrizeAddRecord::configuredTelephone(), codes);

    // The tags follow the server's answer whether or not the page still shows: a person
    // who leaves at once is not asked again, so the tags could not be set later.
    auto weak = weakSelfAs<ProductInfoViewController>();
    sendServiceRequest(this, ServiceRequest::of(kRequestUserInfoSave), Records::makeUserInfoRecord(codes, imei),
        [weak, codes](bool success, const ServiceAnswer&) {
            if (!success)
                return;
            if (auto page = weak.lock())
                page->surveySaved(codes);
            else
                SurveyPushTags::write(SurveyPushTags::textsOf(codes));
        });
    // Removed, not hidden: the phone-credit form still tells that this page asked.
    firstview()->removeFromSuperview();
}

void ProductInfoViewController::surveySaved(const Records::SurveyAnswers& codes)
{
    const SurveyPushTags::AnswerTexts texts = SurveyPushTags::textsOf(codes, {gender_, age_, job_});
    gender_ = texts.gender;
    age_ = texts.age;
    job_ = texts.job;
    writeLabelAction();
}

void ProductInfoViewController::writeLabelAction()
{
    SurveyPushTags::write({gender_, age_, job_});
}
