/*
 * Reads and works the front-most alert and the text-only tip for the host. The alert comes from
 * UIAlertView::topAlert and the tip from the progress overlays. The two actions return an error
 * text, or nullopt when they succeed.
 */
#include "platform/host/Overlays.h"

#include "platform/uikit/ProgressHUD.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"

namespace platform {

std::optional<SeenAlert> shownAlert()
{
    auto alert = UIAlertView::topAlert();
    if (!alert)
        return std::nullopt;
    // A missing title, message or button title becomes an empty string, so the alert is still
    // reported.
    SeenAlert seen{alert->title().value_or(""), alert->message().value_or(""), {}};
    for (long i = 0; i < alert->numberOfButtons(); ++i)
        seen.buttons.push_back(alert->buttonTitleAtIndex(i).value_or(""));
    return seen;
}

std::optional<std::string> shownTip()
{
    auto huds = ProgressHUD::shownHUDs();
    // Walks the overlays from last listed to first and takes the first one that is showing,
    // text-only and visible on screen. Spinners and hidden overlays are passed over.
    for (auto it = huds.rbegin(); it != huds.rend(); ++it)
        if ((*it)->isShowing() && (*it)->mode() == ProgressHUDMode::Text && (*it)->isVisibleOnScreen())
            return (*it)->labelText();
    return std::nullopt;
}

ActionError pressAlertButton(const std::string& title)
{
    auto alert = UIAlertView::topAlert();
    if (!alert)
        return std::string("no alert is shown");
    if (alert->pressButtonWithTitle(title))
        return std::nullopt;
    // The error lists every button title, so a wrong title can be checked against the real ones.
    std::string buttons;
    for (long i = 0; i < alert->numberOfButtons(); ++i)
        buttons += " [" + alert->buttonTitleAtIndex(i).value_or("") + "]";
    return "the alert has no button \"" + title + "\" (its buttons:" + buttons + ")";
}

ActionError typeIntoAlert(const std::string& text)
{
    auto alert = UIAlertView::topAlert();
    if (!alert)
        return std::string("no alert is shown");
    // Only the first text field is typed into. It is made first responder before insertText, and
    // the result is not checked.
    UITextField* field = alert->textFieldAtIndex(0);
    if (!field)
        return std::string("the alert has no text field");
    if (!field->isFirstResponder())
        field->becomeFirstResponder();
    field->insertText(text);
    return std::nullopt;
}

}  // namespace platform
