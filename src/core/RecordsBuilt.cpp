#include "src/core/RecordsBuilt.h"

#include "platform/foundation/Json.h"

namespace Records {

Json makePrizeAddRecord(const Json& productId, const std::string& imei, const std::string& customerTelephone,
    const std::optional<SurveyAnswers>& survey)
{
    Json record = {{"productId", productId}, {"imei", imei}, {"customerTelephone", customerTelephone}};
    if (survey) {
        record["gender"] = survey->gender;
        record["age"] = survey->age;
        record["job"] = survey->job;
    }
    return record;
}

Json makeThirdLoginRecord(
    const std::string& thirdType, const Json& openId, const std::string& screenName, const std::string& imei)
{
    return {{"thirdType", thirdType}, {"openId", openId}, {"screenName", screenName}, {"imei", imei}};
}

Json makeShareResultRecord(bool shared)
{
    return {{"isNeedShare", shared ? "1" : "-1"}};
}

}  // namespace Records
