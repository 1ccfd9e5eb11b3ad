#pragma once
// The ad-click log (request 25): what a banner, a poster's page or the floating promotion
// tells the server when it is opened. Its answer, success or failure, is ignored.
#include <string>

class UIViewController;

namespace AdClickLog {

// Sends the log with `keyValue` (a poster's id, a page's address) for `controller`.
void send(UIViewController* controller, const std::string& keyValue);

}  // namespace AdClickLog
