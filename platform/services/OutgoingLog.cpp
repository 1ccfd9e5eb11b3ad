/*
 * Keeps one ordered list of outgoing events in the shared service state. share, dial and open each
 * append one event, events() reads the list in place, take() hands the list over and leaves it
 * empty, and describe() turns one event into a printed line.
 */
#include "platform/services/OutgoingLog.h"

#include "platform/services/ServiceState.h"

#include <utility>

namespace {

struct LogState {
    std::vector<OutgoingEvent> events;
};

LogState& logState()
{
    return platform::serviceState<LogState>();
}

}  // namespace

void OutgoingLog::share(std::string target, std::string title, std::string link)
{
    logState().events.push_back({OutgoingEvent::Kind::Share, std::move(target), std::move(title), std::move(link)});
}

void OutgoingLog::dial(std::string number)
{
    // Dial and open leave target and title empty and carry their number or address in the link
    // field, which describe prints.
    logState().events.push_back({OutgoingEvent::Kind::Dial, {}, {}, std::move(number)});
}

void OutgoingLog::open(std::string url)
{
    logState().events.push_back({OutgoingEvent::Kind::Open, {}, {}, std::move(url)});
}

const std::vector<OutgoingEvent>& OutgoingLog::events()
{
    return logState().events;
}

std::vector<OutgoingEvent> OutgoingLog::take()
{
    return std::exchange(logState().events, {});
}

std::string OutgoingLog::describe(const OutgoingEvent& event)
{
    switch (event.kind) {
    case OutgoingEvent::Kind::Share: {
        std::string line = "share: " + event.target;
        // Title, then link, each after " / " only when not empty, so a share with neither prints
        // just "share: TARGET".
        for (const std::string* part : {&event.title, &event.link})
            if (!part->empty())
                line += " / " + *part;
        return line;
    }
    case OutgoingEvent::Kind::Dial: return "dial: " + event.link;
    case OutgoingEvent::Kind::Open: return "open: " + event.link;
    }
    return {};
}
