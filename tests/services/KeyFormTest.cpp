#include "platform/services/KeyForm.h"

#include <gtest/gtest.h>

namespace {

struct KeyFormCase {
    const char* text;
    bool wechatAppId;  // "wx" and 16 lower-case hexadecimal digits
    bool tenDigits;    // a Weibo app key, a QQ app id
};

TEST(KeyForm, AcceptsExactlyTheForm)
{
    const KeyFormCase cases[] = {
        {"wx0123456789abcdef", true, false},
        {"wx0123456789ABCDEF", false, false},   // upper case is not the form
        {"wx0123456789abcde", false, false},    // a digit short
        {"wx0123456789abcdef0", false, false},  // a digit over
        {"xw0123456789abcdef", false, false},
        {"0123456789abcdefwx", false, false},
        {"wx0123456789abcdeg", false, false},
        {"1234567890", false, true},
        {"123456789", false, false},
        {"12345678901", false, false},
        {"12345 7890", false, false},
        {"１234567890", false, false},  // a full-width digit: bytes outside the alphabet
        {"", false, false},
    };
    for (const KeyFormCase& c : cases) {
        EXPECT_EQ(platform::hasKeyForm(c.text, "wx", 16, platform::lowerHexDigits), c.wechatAppId) << c.text;
        EXPECT_EQ(platform::hasKeyForm(c.text, "", 10, platform::decimalDigits), c.tenDigits) << c.text;
    }
}

}  // namespace
