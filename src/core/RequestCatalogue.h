#pragma once
// The back-end protocol in one table: for every request the application sends, its code
// (echoed to the answer), its path below the API base with the path's own query string and
// its "%@"/"%d" placeholders, the variant sent without a log-in, what its body holds,
// whether the loading overlay shows and what a successful answer looks like; and the
// addresses of the server's other resources. A screen names a request by its code and
// gets its path from fillPath with the screen's values (through Records::requestPath,
// which gives the empty path then): fillPath refuses a value that cannot be written into
// the path, and a refused request is not sent. Whether the overlay shows comes from the
// row too (Records::requestShowsOverlay). The demo server and the tests read the same
// table, so this file depends on nothing but the standard strings and Json.
#include "platform/foundation/JsonFwd.h"

#include <optional>
#include <string>
#include <vector>

// Request codes: one per request site, echoed to its answer block. 22 is not used.
enum RequestCode : int {
    kRequestCityList = 1,
    kRequestProductList = 2,
    kRequestPosterList = 3,
    kRequestLogin = 4,
    kRequestRegister = 5,
    kRequestThirdLogin = 6,
    kRequestUsablePrizes = 7,
    kRequestUnusablePrizesByAccount = 8,
    kRequestUnusablePrizesByDevice = 9,
    kRequestPrizeDelete = 10,
    kRequestPrizeFetch = 11,
    kRequestConstText = 12,  // the spread (6) and agent (7) texts
    kRequestPrizeAdd = 13,
    kRequestChangePassword = 14,
    kRequestUserUpdate = 15,
    kRequestUserMe = 16,
    kRequestFloatingWindow = 17,
    kRequestInviteShare = 18,
    kRequestPrizeBuy = 19,
    kRequestUserInfo = 20,
    kRequestUserMessages = 21,
    kRequestUserInfoSave = 23,
    kRequestProductVendors = 24,
    kRequestAdLog = 25,
};

// The shape of a successful answer.
enum class AnswerForm {
    ContentList,  // object whose "content" is an array of records
    Message,      // object whose "message" is absent or empty on success, else the reason
    Record,       // the record itself as a plain object
    BareArray,    // a JSON array of records
    TokenHeader,  // empty body, the new token in the header "X-AUTH-TOKEN"; a refusal
                  // of a registration comes as a "message" object instead
    Ignored,      // the site reads nothing but the success flag
};

// One row of the table; a row names only the fields it fills, the others stay empty.
struct RequestSpec {
    RequestCode code;
    std::string name;                        // the code's name, for logs and tests
    std::string path;                        // below the API base; "%@" takes plain text, "%d" an integer
    std::string devicePath = {};             // the variant sent without a log-in (code 7 only), else empty
    std::vector<std::string> bodyKeys = {};  // keys the body may hold; empty: no body
    std::string bodyRecord = {};             // the record the body is, when it is one (e.g. "PrizeAddRecord")
    bool showsOverlay;                       // whether the loading overlay shows while it runs
    AnswerForm answer;
};

namespace RequestCatalogue {

inline constexpr const char* kApiBasePath = "/api/v1/";
inline constexpr const char* kTokenHeader = "X-AUTH-TOKEN";
inline constexpr const char* kLicensePage = "license.html";
inline constexpr const char* kNoticePage = "notice.html";

// Every request, in code order.
const std::vector<RequestSpec>& all();

// The entry of `code`, or nullptr for a code the application does not use.
const RequestSpec* find(int code);

// Fills the placeholders of `format` in order. "%@" takes the plain text of the value: a
// text as it stands, a number in decimal (a whole number without ".0"), a missing value
// the empty text; its "%", "&", "=", "+", "#" and "?" are written as %XX, so that a value
// stays one value of the query (the API client escapes the rest of the address). "%d"
// takes an integer exactly as received, of any size: a whole JSON number, or a text of
// decimal digits with an optional "-" ("42", "007"). Nothing when a "%d" value is missing
// or not such an integer (2.5, "abc", true, null): a request built from it would name the
// wrong record, so the caller sends none.
std::optional<std::string> fillPath(const std::string& format, const std::vector<Json>& values);

// "http://" + address (host and port, no trailing "/") + "/api/v1/" + path.
std::string apiURL(const std::string& serverAddress, const std::string& path);

// The image base ("http://" + address) followed directly by the record's relative path,
// which carries its own leading "/".
std::string imageURL(const std::string& serverAddress, const std::string& relativePath);

// A page at the root of the server ("license.html", "notice.html").
std::string pageURL(const std::string& serverAddress, const std::string& page);

}  // namespace RequestCatalogue
