// The product page's one-time survey: whether this device has answered it, the panel that
// asks, saving the answers and the push tags they become.
#include "src/catalogue/ProductInfoViewController.h"

#include "platform/services/PushClient.h"
#include "platform/uikit/UIButton.h"
#include "src/catalogue/PrizeAddRecord.h"
#include "src/catalogue/SurveyOptions.h"
#include "src/catalogue/SurveyPanel.h"
#include "src/core/RecordsAddresses.h"
#include "src/core/TextFieldCheckAlert.h"
#include "src/core/WyConfig.h"
#include "src/core/ZrServiceDataCentre.h"

#include <vector>

void ProductInfoViewController::getKnockInfo()
{
    const std::string imei = PrizeAddRecord::deviceIdentifier();
    auto weak = weakSelfAs<ProductInfoViewController>();
    ZrServiceDataCentre::sharedInstance()->kvFetchRequestByDict(Records::requestPath(kRequestUserInfo, {imei}), nullptr,
        Records::requestShowsOverlay(kRequestUserInfo), this, kRequestUserInfo,
        [weak](bool success, const ServiceAnswer& answer, int type, const std::string&) {
            auto page = weak.lock();
            // Only a survey state the server actually sent counts (a dictionary whose
            // "imei", when present, is a text); anything else is as a failed lookup.
            if (!page || !success || type != kRequestUserInfo || answer.kind() != ServiceAnswer::Kind::Body ||
                !answer.value().is_object())
                return;
            const Json& answeredBy = answer.objectForKey("imei");
            if (!answeredBy.is_null() && !answeredBy.is_string())
                return;
            if (TextFieldCheckAlert::isStringNull(answeredBy))
                page->showSurvey();
            else
                page->setDict(PrizeAddRecord::make(page->infoDic(), PrizeAddRecord::configuredTelephone()));
        });
}

std::shared_ptr<UIView> ProductInfoViewController::firstview()
{
    if (!firstview_) {
        firstview_ = SurveyPanel::make(
            weak_from_this(), [this](UIControl* sender) { radioClick(dynamic_cast<UIButton*>(sender)); },
            [this](UIControl*) { firstClick(); });
        view()->addSubview(firstview_);
    }
    return firstview_;
}

void ProductInfoViewController::showSurvey()
{
    firstview()->setHidden(false);
}

bool ProductInfoViewController::surveyShownHere() const
{
    return firstview_ && !firstview_->isHidden();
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

    auto weak = weakSelfAs<ProductInfoViewController>();
    ZrServiceDataCentre::sharedInstance()->kvFetchRequestByDict(Records::requestPath(kRequestUserInfoSave),
        Records::makeUserInfoRecord(codes, imei), Records::requestShowsOverlay(kRequestUserInfoSave), this,
        kRequestUserInfoSave, [weak, codes](bool success, const ServiceAnswer&, int type, const std::string&) {
            if (auto page = weak.lock(); page && success && type == kRequestUserInfoSave)
                page->surveySaved(codes);
        });
    // Removed, not hidden: the phone-credit form still tells that this page asked.
    firstview()->removeFromSuperview();
}

void ProductInfoViewController::surveySaved(const Records::SurveyAnswers& codes)
{
    // A code outside its group's range leaves that text as it was.
    if (auto text = Survey::textOf(Survey::Group::Gender, codes.gender))
        gender_ = *text;
    if (auto text = Survey::textOf(Survey::Group::Age, codes.age))
        age_ = *text;
    if (auto text = Survey::textOf(Survey::Group::Job, codes.job))
        job_ = *text;
    writeLabelAction();
}

void ProductInfoViewController::writeLabelAction()
{
    // The push service refuses the whole list for one empty tag: what is not known yet
    // (no city, a group not answered) is left out.
    std::vector<std::string> tags;
    for (const std::string& tag :
        {WyConfig::currentConfig().cityName().value_or(""), gender_, age_, job_, PrizeAddRecord::deviceIdentifier()})
        if (!tag.empty())
            tags.push_back(tag);
    PushClient::setTags(tags, [](int, const std::vector<std::string>&) {});
}
