/*
 * Keeps one process-wide list of holds, each a pattern with the deliveries it is keeping back.
 * pass checks the holds in the order they were added and gives a delivery to the first whose
 * pattern matches its address, or runs it at once. release takes a hold out and posts what it kept
 * to the main run loop. Patterns and addresses are compared through addressOf, which splits both
 * into an unescaped path and query.
 */
#include "platform/net/AnswerHolds.h"

#include "platform/foundation/Checks.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLEscaping.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

namespace platform {

namespace {

struct Hold {
    std::string pattern;
    std::vector<std::function<void()>> held;
};

std::vector<Hold>& holds()
{
    static std::vector<Hold> all;
    return all;
}

struct Address {
    std::string path;
    std::multimap<std::string, std::string> query;  // unescaped
};

std::string unescaped(std::string_view text)
{
    // Text whose escapes cannot be decoded is compared as written.
    return replacingPercentEscapes(text).value_or(std::string(text));
}

// The path and query of "scheme://host/path?query#fragment", or of "path?query".
Address addressOf(std::string_view url)
{
    if (auto scheme = url.find("://"); scheme != std::string_view::npos) {
        auto pathStart = url.find('/', scheme + 3);
        url = pathStart == std::string_view::npos ? std::string_view() : url.substr(pathStart);
    }
    url = url.substr(0, url.find('#'));
    Address address;
    const auto mark = url.find('?');
    address.path = unescaped(url.substr(0, mark));
    if (mark == std::string_view::npos)
        return address;
    std::string_view query = url.substr(mark + 1);
    while (!query.empty()) {
        // A field without '=' gets an empty value ("a&b=2" gives a="" and b="2"); empty fields
        // from "&&" or a trailing '&' are skipped.
        const auto end = std::min(query.find('&'), query.size());
        std::string_view field = query.substr(0, end);
        const auto equals = std::min(field.find('='), field.size());
        if (!field.empty())
            address.query.emplace(
                unescaped(field.substr(0, equals)), unescaped(field.substr(std::min(equals + 1, field.size()))));
        query.remove_prefix(std::min(end + 1, query.size()));
    }
    return address;
}

}  // namespace

bool AnswerHolds::matches(const std::string& pattern, const std::string& url)
{
    const Address wanted = addressOf(pattern);
    const Address found = addressOf(url);
    const bool fromRoot = wanted.path.starts_with('/');
    const std::string tail = fromRoot ? wanted.path : "/" + wanted.path;
    // Example: "login" becomes "/login" and matches "/api/v1/login" but not "/api/v1/relogin";
    // "/api/v1/login" must equal the path exactly.
    if (fromRoot ? found.path != tail : !found.path.ends_with(tail))
        return false;
    // Extra query fields in the URL are ignored; with a repeated name, any one equal value
    // satisfies the field.
    return std::ranges::all_of(wanted.query, [&](const auto& field) {
        auto [begin, end] = found.query.equal_range(field.first);
        return std::any_of(begin, end, [&](const auto& entry) { return entry.second == field.second; });
    });
}

void AnswerHolds::hold(const std::string& pattern)
{
    MORAVI_ASSERT_MAIN_THREAD();
    auto& all = holds();
    // Holding a pattern that is already held changes nothing.
    if (std::ranges::none_of(all, [&](const Hold& hold) { return hold.pattern == pattern; }))
        all.push_back({pattern, {}});
}

bool AnswerHolds::release(const std::string& pattern)
{
    MORAVI_ASSERT_MAIN_THREAD();
    auto& all = holds();
    auto it = std::ranges::find(all, pattern, &Hold::pattern);
    if (it == all.end())
        return false;
    // The hold is moved out and erased before anything is posted, so the released answers run
    // later on the run loop and are not held again by it.
    std::vector<std::function<void()>> held = std::move(it->held);
    all.erase(it);
    for (auto& deliver : held)
        RunLoop::main().post(std::move(deliver));
    return true;
}

void AnswerHolds::pass(const std::string& url, std::function<void()> deliver)
{
    MORAVI_ASSERT_MAIN_THREAD();
    for (Hold& hold : holds()) {
        if (matches(hold.pattern, url)) {
            hold.held.push_back(std::move(deliver));
            return;
        }
    }
    deliver();
}

void AnswerHolds::reset()
{
    // The kept deliveries are destroyed without being run.
    holds().clear();
}

}  // namespace platform
