/*
 * Assembles the JSON bodies the application sends; the prize and user-info records share
 * addSurveyCodes, so an unanswered survey group is left out of both in the same way.
 */
#include "src/core/RecordsBuilt.h"

#include "platform/foundation/Json.h"

#include <utility>

namespace Records {
namespace {

// The answered groups' codes; a group without an answer is left out.
void addSurveyCodes(Json& record, const SurveyAnswers& answers)
{
    // Each pair holds a key and a pointer to its answer, so one loop applies the same empty check
    // to all three groups.
    for (const auto& [key, code] :
        {std::pair{"gender", &answers.gender}, std::pair{"age", &answers.age}, std::pair{"job", &answers.job}})
        if (!code->empty())
            record[key] = *code;
}

}  // namespace

Json makePrizeAddRecord(const Json& productId, const std::string& imei, const std::string& customerTelephone,
    const std::optional<SurveyAnswers>& survey)
{
    // The product id is copied as the JSON value received, whether it is a number or a text.
    Json record = {{"productId", productId}, {"imei", imei}, {"customerTelephone", customerTelephone}};
    if (survey)
        addSurveyCodes(record, *survey);
    return record;
}

Json makeUserInfoRecord(const SurveyAnswers& answers, const std::string& imei)
{
    Json record = Json::object();
    addSurveyCodes(record, answers);
    record["imei"] = imei;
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
