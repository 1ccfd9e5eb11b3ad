#pragma once
// The Json type by name only, for headers that take, hand back or declare Json values
// without touching them; the sources that build or read values include Json.h.
#include <nlohmann/json_fwd.hpp>

using Json = nlohmann::ordered_json;
