/*
 * Reads the vendor password from the alert's first text field; a missing field, or a text that
 * isStringNull rejects, gives none.
 */
#include "src/catalogue/tickets/TicketPasswordAlert.h"

#include "src/core/TextFieldCheckAlert.h"

#include "platform/uikit/UITextField.h"

namespace TicketPasswordAlert {

std::optional<std::string> typedPassword(const UIAlertView& alert)
{
    const UITextField* field = alert.textFieldAtIndex(0);
    if (!field || TextFieldCheckAlert::isStringNull(field->text()))
        return std::nullopt;
    return field->text();
}

}  // namespace TicketPasswordAlert
