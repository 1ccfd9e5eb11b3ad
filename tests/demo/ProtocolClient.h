#pragma once
// Sends requests to a back-end the way the application's client puts them on the wire:
// POST below "/api/v1/", the whole address percent-escaped in UTF-8, "X-AUTH-TOKEN" and
// "Content-Type: application/json" headers, parameters as pretty-printed JSON text
// escaped as the value of one form pair.
#include "platform/foundation/Json.h"

#include <httplib.h>

#include <optional>
#include <string>

struct ProtocolAnswer {
    int status = 0;  // 0: no answer at all
    std::string body;
    std::optional<std::string> token;  // the "X-AUTH-TOKEN" header
    std::string contentType;

    Json json() const { return Json::parse(body, nullptr, false); }
};

// Characters that may stand in an address stay; others become %XX per UTF-8 byte.
std::string escapeAddress(const std::string& path);

// The form body of a parameter set: "(null)=" and the JSON text with everything but
// letters, digits and "-._~" escaped.
std::string formBody(const Json& parameters);

class ProtocolClient {
public:
    explicit ProtocolClient(const std::string& address);  // "127.0.0.1:PORT"

    ProtocolAnswer post(const std::string& apiPath, const std::optional<Json>& parameters = std::nullopt,
        const std::optional<std::string>& token = std::string());
    ProtocolAnswer get(const std::string& path);

private:
    httplib::Client client_;
};
