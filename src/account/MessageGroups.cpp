/*
 * Builds time-keyed message groups from an answer's list. Each record's text goes into the group
 * whose creation time equals the record's time. A new group is appended at the end when no group
 * matches.
 */
#include "src/account/MessageGroups.h"

#include "src/core/Records.h"
#include "src/core/ServerTime.h"

#include "platform/foundation/Json.h"

#include <algorithm>

namespace MessageGroups {

void append(std::vector<MessageGroup>& groups, const Json& content)
{
    if (!content.is_array())
        return;
    for (const Json& record : content) {
        const Json& message = Records::field(record, "message");
        if (!message.is_string())
            continue;
        const std::optional<std::int64_t> time = ServerTime::epochMilliseconds(Records::field(record, "createTime"));
        // The search runs over all groups, so equal times join one group even when their records
        // are not adjacent. Records without a time all match the one group with no time.
        auto group = std::find_if(
            groups.begin(), groups.end(), [&](const MessageGroup& existing) { return existing.createTime == time; });
        if (group == groups.end())
            group = groups.insert(groups.end(), MessageGroup{time, {}});
        group->texts.push_back(message.get<std::string>());
    }
}

std::string headerText(const MessageGroup& group)
{
    if (!group.createTime)
        return "--";
    return ServerTime::text(*group.createTime, "yyyy年MM月dd日 hh:mm:ss");
}

}  // namespace MessageGroups
