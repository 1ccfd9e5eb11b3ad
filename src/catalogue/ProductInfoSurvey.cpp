// The product page's survey lookup: whether this device has answered the one-time survey.
#include "src/catalogue/ProductInfoViewController.h"

#include "src/catalogue/PrizeAddRecord.h"
#include "src/core/RecordsAddresses.h"
#include "src/core/TextFieldCheckAlert.h"
#include "src/core/ZrServiceDataCentre.h"

void ProductInfoViewController::getKnockInfo()
{
    const std::string imei = PrizeAddRecord::deviceIdentifier();
    auto weak = weakSelfAs<ProductInfoViewController>();
    ZrServiceDataCentre::sharedInstance()->kvFetchRequestByDict(Records::requestPath(kRequestUserInfo, {imei}), nullptr,
        Records::requestShowsOverlay(kRequestUserInfo), this, kRequestUserInfo,
        [weak](bool success, const ServiceAnswer& answer, int type, const std::string&) {
            auto page = weak.lock();
            // Only a survey state the server actually sent counts (a dictionary).
            if (!page || !success || type != kRequestUserInfo || answer.kind() != ServiceAnswer::Kind::Body ||
                !answer.value().is_object())
                return;
            if (TextFieldCheckAlert::isStringNull(answer.objectForKey("imei")))
                page->showSurvey();
            else
                page->setDict(PrizeAddRecord::make(page->infoDic(), PrizeAddRecord::configuredTelephone()));
        });
}
