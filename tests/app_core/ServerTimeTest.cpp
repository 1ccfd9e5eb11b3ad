// The times of the server's records: what counts as a time, and how it reads on the
// device.
#include "src/core/ServerTime.h"

#include "platform/foundation/Json.h"
#include "tests/support/PlatformTest.h"

#include <optional>

namespace {

// PlatformTest supplies the device's default time zone that text formats in.
class ServerTimeTest : public PlatformTest {};

TEST_F(ServerTimeTest, NumbersAndNumericTextsAreTimesNothingElseIs)
{
    struct Case {
        const char* json;
        std::optional<std::int64_t> milliseconds;
    };
    // Numbers and numeric texts count, with fractions truncated (1450000000000.9 reads
    // 1450000000000). Negative values and the int64 maximum are accepted. Values beyond int64 (the
    // uint64 maximum, 1e300), empty or partly numeric texts, a leading space, null, booleans,
    // arrays and objects give nullopt.
    const Case cases[] = {
        {"1450000000000", 1450000000000},
        {"\"1450000000000\"", 1450000000000},
        {"1450000000000.9", 1450000000000},
        {"\"1450000000000.9\"", 1450000000000},
        {"-1000", -1000},
        {"0", 0},
        {"9223372036854775807", 9223372036854775807},
        {"18446744073709551615", std::nullopt},  // beyond 64 bits
        {"1e300", std::nullopt},
        {"\"\"", std::nullopt},
        {"\"12abc\"", std::nullopt},
        {"\" 12\"", std::nullopt},
        {"\"yesterday\"", std::nullopt},
        {"null", std::nullopt},
        {"true", std::nullopt},
        {"[1450000000000]", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerTime::epochMilliseconds(Json::parse(c.json)), c.milliseconds) << c.json;
}

TEST_F(ServerTimeTest, ReadsInTheDevicesTimeZoneWithTheHourOfItsFormat)
{
    // 17:46:40 in Asia/Shanghai, the default device's zone.
    EXPECT_EQ(ServerTime::text(1450000000000, "yyyy年MM月dd日 hh:mm:ss"), "2015年12月13日 05:46:40");
    // "hh" is the 12-hour field with no day period, so 17:46 prints as 05 above. "HH" keeps the
    // 24-hour reading.
    EXPECT_EQ(ServerTime::text(1450000000000, "yyyy-MM-dd HH:mm"), "2015-12-13 17:46");
    // Time 0 shows the zone's offset: midnight UTC reads 08:00.
    EXPECT_EQ(ServerTime::text(0, "yyyy年MM月dd日 hh:mm"), "1970年01月01日 08:00");
}

}  // namespace
