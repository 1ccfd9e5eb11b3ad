// Long log lines keep a bounded prefix, cut between characters, and say how much they
// left out; shorter ones are logged whole.
#include "platform/foundation/Log.h"

#include <gtest/gtest.h>

namespace {

using platform::maxLogLineBytes;

TEST(LogLineTest, ALineLongerThanTheBoundKeepsItsPrefixAndCountsTheRest)
{
    const std::string prefix(maxLogLineBytes - 1, 'a');
    struct Case {
        const char* name;
        std::string text;
        std::string logged;
    };
    const Case cases[] = {
        {"short", "answer: {}", "answer: {}"},
        {"at the bound", std::string(maxLogLineBytes, 'a'), std::string(maxLogLineBytes, 'a')},
        {"one byte past", std::string(maxLogLineBytes + 1, 'a'),
            std::string(maxLogLineBytes, 'a') + "... (1 byte left out)"},
        {"a megabyte past", std::string(maxLogLineBytes + 1000000, 'a'),
            std::string(maxLogLineBytes, 'a') + "... (1000000 bytes left out)"},
        // "城" is three bytes: the cut would fall inside it, so the line stops before it.
        {"a character across the bound", prefix + "城市", prefix + "... (6 bytes left out)"},
    };
    for (const Case& c : cases) {
        platform::LogCapture log;
        platform::setLogToStandardError(false);
        platform::logLine(c.text);
        platform::setLogToStandardError(true);
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.lines()[0], c.logged) << c.name;
    }
}

}  // namespace
