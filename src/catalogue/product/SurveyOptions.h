#pragma once
// The one-time survey's options (gender, age group, occupation) and the answers chosen in
// this run of the application. An option's index is the tag of its button on the survey
// panel; its code is what the server stores, its text what the panel and the push tags
// show. The chosen codes outlive any product page: a page that shows the survey again
// starts from them.
#include "src/core/RecordsBuilt.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace Survey {

enum class Group { Gender, Age, Job };

struct Option {
    Group group;
    const char* code;
    const char* text;
};

// All options in panel order (13: two genders, six age groups, five occupations).
std::span<const Option> options();
// The option whose button carries `tag`; none for a tag outside the table.
std::optional<Option> optionWithTag(long tag);
// The text of `code` within `group`; none for a code outside the group's range.
std::optional<std::string> textOf(Group group, const std::string& code);

// The codes chosen so far in this run; the empty text for a group not answered yet.
const Records::SurveyAnswers& chosenCodes();
// The option becomes its group's answer.
void choose(const Option& option);
// A new run of the application: nothing chosen.
void forgetChosenCodes();

}  // namespace Survey
