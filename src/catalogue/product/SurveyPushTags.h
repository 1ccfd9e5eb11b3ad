#pragma once
// The push-service tags that aim pushes at this device's user: the city, the survey's
// answers as texts and the device identifier. Set once the server has saved the answers,
// whether or not the page that asked still shows.
#include "src/core/RecordsBuilt.h"

#include <string>

namespace SurveyPushTags {

struct AnswerTexts {
    std::string gender;
    std::string age;
    std::string job;
};

// The texts of the saved codes; a code outside its group's range keeps the text in
// `earlier` (the empty text when nothing was saved before).
AnswerTexts textsOf(const Records::SurveyAnswers& codes, AnswerTexts earlier = {});

// Hands the push client the configured city, the three texts and the device identifier,
// in this order. The push service refuses the whole list for one empty tag, so what is
// not known (no city, a group not answered) is left out.
void write(const AnswerTexts& texts);

}  // namespace SurveyPushTags
