// Long log lines keep a bounded prefix, cut between characters, and say how much they
// left out; shorter ones are logged whole.
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonValues.h"
#include "platform/foundation/Log.h"
#include "tests/foundation/AllocationMeter.h"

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

// A list answer of megabytes logged as a value: only the part the line keeps is built,
// and the count of what was left out is the whole description's.
TEST(LogLineTest, AValueOfMegabytesIsDescribedOnlyAsFarAsTheLineShows)
{
    Json products = Json::array();
    for (int id = 0; id < 20000; ++id)
        products.push_back({{"id", id}, {"name", "product \"" + std::to_string(id) + "\""}, {"price", id * 0.5}});
    const Json answer = {{"content", products}};
    const std::string whole = "list: " + platform::description(answer);
    ASSERT_GT(whole.size(), 50 * maxLogLineBytes);

    platform::LogCapture log;
    platform::setLogToStandardError(false);
    std::size_t peak = 0;
    {
        AllocationMeter meter;
        NSLog("list: %@", answer);
        peak = meter.peakBytes();
    }
    platform::setLogToStandardError(true);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
        whole.substr(0, maxLogLineBytes) + "... (" + std::to_string(whole.size() - maxLogLineBytes) +
            " bytes left out)");
    EXPECT_LT(peak, 8 * maxLogLineBytes) << "the line's work holds a few lines' bytes, not the answer's";
}

}  // namespace
