#pragma once
// The times of the server's records ("lastLoginTime", "createTime"): milliseconds since
// 1970-01-01 00:00 UTC, sent as a number or as a text holding a number.
#include "platform/foundation/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ServerTime {

// The time a value stands for, a fraction of a millisecond dropped; none for anything
// else (JSON null, a text that is not wholly a number, a boolean, a collection, a
// number beyond 64 bits).
std::optional<std::int64_t> epochMilliseconds(const Json& value);

// The time in `format`, in the device's time zone and locale.
std::string text(std::int64_t milliseconds, const std::string& format);

}  // namespace ServerTime
