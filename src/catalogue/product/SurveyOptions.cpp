/*
 * Holds the survey table and one record of the chosen codes, shared by the whole process. An
 * option's position in kOptions is its button tag, so optionWithTag indexes the table directly.
 * textOf must match the group too, because codes repeat across groups: "1" is both "男" and
 * "16岁以下". choose writes only its own group's field, so answers build up across taps and pages
 * until forgetChosenCodes clears all three.
 */
#include "src/catalogue/product/SurveyOptions.h"

#include <array>

namespace Survey {
namespace {

constexpr std::array<Option, 13> kOptions{{
    {Group::Gender, "1", "男"},
    {Group::Gender, "2", "女"},
    {Group::Age, "1", "16岁以下"},
    {Group::Age, "2", "16--25岁"},
    {Group::Age, "3", "25--35岁"},
    {Group::Age, "4", "35--45岁"},
    {Group::Age, "5", "45--60岁"},
    {Group::Age, "6", "60岁以上"},
    {Group::Job, "1", "教师"},
    {Group::Job, "2", "学生"},
    {Group::Job, "3", "行政事业单位职工"},
    {Group::Job, "4", "企业员工"},
    {Group::Job, "5", "个体工商户"},
}};

Records::SurveyAnswers& chosen()
{
    // This function-local static is built on first use and shared by every caller for the rest of
    // the run.
    static Records::SurveyAnswers answers;
    return answers;
}

}  // namespace

std::span<const Option> options()
{
    return kOptions;
}

std::optional<Option> optionWithTag(long tag)
{
    // A negative tag, or one of 13 or more, gives none instead of reading past the table.
    if (tag < 0 || tag >= long(kOptions.size()))
        return std::nullopt;
    return kOptions[std::size_t(tag)];
}

std::optional<std::string> textOf(Group group, const std::string& code)
{
    for (const Option& option : kOptions)
        if (option.group == group && code == option.code)
            return option.text;
    return std::nullopt;
}

const Records::SurveyAnswers& chosenCodes()
{
    return chosen();
}

void choose(const Option& option)
{
    Records::SurveyAnswers& answers = chosen();
    switch (option.group) {
    case Group::Gender: answers.gender = option.code; break;
    case Group::Age: answers.age = option.code; break;
    case Group::Job: answers.job = option.code; break;
    }
}

void forgetChosenCodes()
{
    chosen() = {};
}

}  // namespace Survey
