/*
 * Turns fields of the user's record into the texts the account screen shows.
 */
#include "src/account/AccountSummary.h"

#include "src/core/Records.h"
#include "src/core/ServerTime.h"

#include "platform/foundation/Json.h"

namespace AccountSummary {

std::string valueText(const Json& value)
{
    if (value.is_string() || value.is_number())
        return platform::textValue(value).value_or("");
    return {};
}

std::optional<std::string> lastLoginText(const Json& record)
{
    // Starting at zero is what gives the epoch when the field is absent, while an unreadable field
    // turns it into none.
    std::optional<std::int64_t> milliseconds = 0;
    if (record.contains("lastLoginTime"))
        milliseconds = ServerTime::epochMilliseconds(Records::field(record, "lastLoginTime"));
    if (!milliseconds)
        return std::nullopt;
    return "上次登录时间：" + ServerTime::text(*milliseconds, "yyyy年MM月dd日 hh:mm");
}

}  // namespace AccountSummary
