#pragma once
// Where the records and requests live on the back-end server: the request paths of the
// catalogue filled for this application, the image base and the server's two pages. The
// server's address is the host's setting, read on every call.
#include "src/core/RequestCatalogue.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/NSURL.h"

#include <optional>
#include <string>
#include <vector>

namespace Records {

// "http://" + the server's address, no trailing "/".
std::string imageBaseURL();
// The image base followed directly by a record's relative path ("/upload/a.jpg").
std::string imageURL(const std::string& relativePath);
// The URL of an address with its percent escapes decoded (UTF-8), as the server's image
// paths and promotion links may carry them; the address as it stands when the decoded
// text is no URL (escaped Chinese text, a "%" of its own). None when neither is a URL.
std::optional<NSURL> urlWithEscapesDecoded(const std::string& address);
// "license.html" (user agreement) and "notice.html" (announcements) at the server's root.
std::string licensePageURL();
std::string noticePageURL();

// The path of request `code` with its placeholders filled in order ("%@" the plain text,
// "%d" the integer of the value, as RequestCatalogue::fillPath). The empty text, and so
// nothing to send, for a code the application does not use or a "%d" value that is not
// an integer.
std::string requestPath(RequestCode code, const std::vector<Json>& values = {});
// Whether request `code` shows the loading overlay.
bool requestShowsOverlay(RequestCode code);

// Usable tickets (code 7): by the account's token when logged in, else by the device.
std::string usablePrizesPath(bool loggedIn, const std::string& imei);
// Expired and used tickets: code 8 when logged in, code 9 by the device otherwise.
RequestCode unusablePrizesCode(bool loggedIn);
std::string unusablePrizesPath(bool loggedIn, const std::string& imei);

}  // namespace Records
