/*
 * Turns saved survey codes into texts and hands them, with the city and the device identifier, to
 * the push client.
 */
#include "src/catalogue/product/SurveyPushTags.h"

#include "platform/services/PushClient.h"
#include "src/catalogue/product/PrizeAddRecord.h"
#include "src/catalogue/product/SurveyOptions.h"
#include "src/core/WyConfig.h"

#include <vector>

namespace SurveyPushTags {

AnswerTexts textsOf(const Records::SurveyAnswers& codes, AnswerTexts earlier)
{
    // Starting from `earlier` means an unknown code, such as age "9", leaves earlier.age as it was
    // instead of blanking it.
    if (auto text = Survey::textOf(Survey::Group::Gender, codes.gender))
        earlier.gender = *text;
    if (auto text = Survey::textOf(Survey::Group::Age, codes.age))
        earlier.age = *text;
    if (auto text = Survey::textOf(Survey::Group::Job, codes.job))
        earlier.job = *text;
    return earlier;
}

void write(const AnswerTexts& texts)
{
    std::vector<std::string> tags;
    for (const std::string& tag : {WyConfig::currentConfig().cityName().value_or(""), texts.gender, texts.age,
             texts.job, PrizeAddRecord::deviceIdentifier()})
        if (!tag.empty())
            tags.push_back(tag);
    // The push client's result, code and tags alike, is ignored.
    PushClient::setTags(tags, [](int, const std::vector<std::string>&) {});
}

}  // namespace SurveyPushTags
