#pragma once
// Answers held back on their way to the application, chosen by the address they answer
// (the host's "hold" and "release"): while held, a request still runs as far as the
// application can tell, so a script can act in the middle of it.
//
// A pattern is a path below any prefix ("login", "user/prizes", or "/api/v1/login" from
// the root), optionally with query fields the address must hold as well
// ("product/list?search_EQ_productCategory.id=2"); names and values are compared
// unescaped. Every method is for the main thread.
#include <functional>
#include <string>

namespace platform {

class AnswerHolds {
public:
    // From now on, answers to addresses matching `pattern` wait for its release.
    static void hold(const std::string& pattern);
    // Stops holding `pattern` and hands what it held over through the main run loop, in
    // the order the answers came. False when `pattern` is not held.
    static bool release(const std::string& pattern);
    // Runs `deliver` now, unless a hold matches `url`: then at that hold's release.
    static void pass(const std::string& url, std::function<void()> deliver);
    // Drops every hold with what it holds (between runs).
    static void reset();

    static bool matches(const std::string& pattern, const std::string& url);
};

}  // namespace platform
