#pragma once
// "application/x-www-form-urlencoded" bodies.
#include "platform/net/HttpRequest.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Percent-escapes UTF-8 text for a form name or value: everything but ASCII letters,
// digits and "-._~" becomes "%" and two upper-case hex digits per byte (so ":/?&=;+!@#$()',*",
// spaces and line breaks are escaped too).
std::string formEscape(std::string_view text);

struct FormField {
    // A field without a name is written as its escaped value after an empty name: "=value".
    std::optional<std::string> name;
    std::string value;
};

// "name=value&name2=value2", each part escaped.
std::string formEncode(const std::vector<FormField>& fields);

inline constexpr const char* formContentType = "application/x-www-form-urlencoded; charset=utf-8";

// Makes the fields the request's body; sets the form content type only when the request
// has no "Content-Type" yet (a caller's own type stays, although the body is a form).
void setFormBody(HttpRequest& request, const std::vector<FormField>& fields);
