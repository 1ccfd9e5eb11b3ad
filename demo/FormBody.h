#pragma once
// The parameters of a request body. The client sends them as JSON text, percent-escaped,
// as the value of a single form pair ("name=value"; the name is the client's and is not
// read). A body without "=" is taken as the value alone. Values nested deeper than
// kMaxBodyNesting are refused before they are parsed: no record of the protocol comes
// near it, and a value of that depth is copied and printed by recursion.
#include "platform/foundation/Json.h"

#include <optional>
#include <string>

namespace demo {

constexpr int kMaxBodyNesting = 64;

struct BodyParameters {
    std::optional<Json> value;  // nullopt: no body, or a body that is not JSON
    std::string error;          // why a non-empty body could not be read; empty when fine
};

BodyParameters decodeBodyParameters(const std::string& body);

}  // namespace demo
