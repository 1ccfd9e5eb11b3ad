#pragma once
// The alerts and tips on screen, as the host reads and answers them.
#include "platform/host/HostActions.h"
#include "platform/host/ScreenReader.h"

#include <optional>
#include <string>

namespace platform {

// The front-most alert shown, if any.
std::optional<SeenAlert> shownAlert();
// The text of the tip (a text-only progress overlay) shown, if any.
std::optional<std::string> shownTip();
// Presses the shown alert's button titled `title`.
ActionError pressAlertButton(const std::string& title);
// Types into the shown alert's text field.
ActionError typeIntoAlert(const std::string& text);
}  // namespace platform
