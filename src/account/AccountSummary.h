#pragma once
// What the account screen reads from the user's record ("user/me"): the bound telephone
// number and e-mail address as texts, and the time of the last log-in as its footer.
#include "platform/foundation/JsonFwd.h"

#include <optional>
#include <string>

namespace AccountSummary {

inline constexpr const char* kNoLastLogin = "上次登录时间：--";

// A bound value as the row shows it: a text as it stands, a number as its decimal text,
// anything else (JSON null, a boolean, a collection) the empty text.
std::string valueText(const Json& value);

// "上次登录时间：" and the record's "lastLoginTime" as "yyyy年MM月dd日 hh:mm" (the hour on the
// 12-hour clock, no AM/PM mark, as the screen has always shown it) in the device's time
// zone. A record without the field gives the epoch; none when the field is JSON null or
// no number, so that the footer keeps what it shows.
std::optional<std::string> lastLoginText(const Json& record);

}  // namespace AccountSummary
