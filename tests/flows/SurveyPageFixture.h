#pragma once
// The product page with its survey panel and its phone-number form, used as a person
// uses them: options and buttons tapped where they show, numbers typed into the fields.
// Every test starts a fresh run of the application, with no survey answer chosen yet.
#include "platform/services/PushClient.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITextField.h"
#include "src/catalogue/product/SurveyOptions.h"
#include "src/core/WyConfig.h"
#include "tests/flows/ProductPageFixture.h"

#include <string>
#include <vector>

class SurveyPageFixture : public ProductPageFixture {
protected:
    // Tags of the options the tests choose.
    enum Option : long { kMale = 0, kFemale = 1, kAge16to25 = 3, kAge25to35 = 4, kTeacher = 8, kStudent = 9 };

    void SetUp() override
    {
        Survey::forgetChosenCodes();
        ProductPageFixture::SetUp();
    }

    bool surveyShows() const { return screenShows("感谢参与数据调查"); }

    // The radio button of option `tag` on the page's survey panel.
    UIButton& optionButton(long tag)
    {
        for (const auto& view : page->firstview()->subviews())
            if (auto* button = dynamic_cast<UIButton*>(view.get());
                button && button->tag() == tag && !isConfirm(*button))
                return *button;
        throw std::runtime_error("no survey option " + std::to_string(tag));
    }

    UIButton& surveyConfirmButton()
    {
        for (const auto& view : page->firstview()->subviews())
            if (auto* button = dynamic_cast<UIButton*>(view.get()); button && isConfirm(*button))
                return *button;
        throw std::runtime_error("no survey confirm button");
    }

    // A finger on the middle of `view` as it shows on the screen.
    void tapView(const UIView& view)
    {
        touch(view);
        loop().runUntilIdle();
    }

    // The same finger, the run loop left alone: for a request the server holds past the
    // time-out (passTimeOut then moves the clock).
    void touch(const UIView& view)
    {
        const CGRect onScreen = view.convertRectToView(view.bounds(), nullptr);
        platform::tapAt(window(), CGPointMake(onScreen.midX(), onScreen.midY()));
    }

    void choose(const std::vector<long>& tags)
    {
        for (long tag : tags)
            tapView(optionButton(tag));
    }

    // The survey's "确定", the save answered.
    void confirmSurvey()
    {
        tapView(surveyConfirmButton());
        settle();
    }

    // Types the number and its repetition into the form's fields.
    void typeNumbers(const std::string& number, const std::string& repeated)
    {
        for (auto [field, text] :
            {std::pair{page->textfield(), number}, std::pair{page->confirmTextfild(), repeated}}) {
            tapView(*field);
            field->insertText(text);
        }
    }

    UIButton& formConfirmButton()
    {
        for (const auto& view : page->electronSuccessView()->subviews())
            if (auto* button = dynamic_cast<UIButton*>(view.get()); button && isConfirm(*button))
                return *button;
        throw std::runtime_error("the form has no confirm button");
    }

    // Types both numbers, then taps the form's "确定".
    void sendNumbers(const std::string& number, const std::string& repeated)
    {
        typeNumbers(number, repeated);
        tapView(formConfirmButton());
    }

    bool formShows() const { return screenShows("手机号码"); }

    std::vector<std::string> lastPushTags() const
    {
        const auto& requests = PushClient::record().tagRequests;
        return requests.empty() ? std::vector<std::string>{} : requests.back();
    }

    std::size_t pushTagRequests() const { return PushClient::record().tagRequests.size(); }

private:
    static bool isConfirm(const UIButton& button) { return button.titleForState(UIControlStateNormal) == "确定"; }
};
