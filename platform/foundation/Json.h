#pragma once
// Dynamic values: server records, user-defaults values, request parameters and
// notification objects. Dictionaries keep their insertion order; numbers and texts
// stay as received; JSON null is a value of its own, apart from a missing key.
#include "platform/foundation/JsonFwd.h"

#include <nlohmann/json.hpp>
