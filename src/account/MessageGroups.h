#pragma once
// The user's messages grouped by the time the server made them: one group per distinct
// time, in the order each time first appears in the answer, its texts in answer order.
// Records the server sends without a usable time share one group of unknown time.
#include "platform/foundation/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct MessageGroup {
    std::optional<std::int64_t> createTime;  // milliseconds since 1970; none: unknown
    std::vector<std::string> texts;
};

namespace MessageGroups {

// Adds the records of an answer's "content" to `groups`. Only an array holds records;
// an entry that is no dictionary, or has no text under "message", is left out.
void append(std::vector<MessageGroup>& groups, const Json& content);

// The group's header: "yyyy年MM月dd日 hh:mm:ss" (the hour on the 12-hour clock without
// AM/PM mark, as the list has always shown it) in the device's time zone; "--" when the
// time is unknown.
std::string headerText(const MessageGroup& group);

}  // namespace MessageGroups
