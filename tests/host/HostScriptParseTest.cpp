/*
 * Checks how parseHostScript turns a script stream into commands, each holding its source line
 * number, a name and the rest of its line as argument. The single test covers comments, blank
 * lines, surrounding spaces, CRLF endings, quoted text and a # inside a word.
 */
#include "platform/host/HostScript.h"

#include <gtest/gtest.h>
#include <sstream>

using platform::HostCommand;
using platform::parseHostScript;

TEST(HostScriptParseTest, CommandsTakeTheRestOfTheLineAndCommentsAndBlankLinesAreSkipped)
{
    std::istringstream script("# the home screen\n"
                              "\n"
                              "tap   登录/注册  \n"
                              "expect \"# 1 of 3\"   # a quoted text keeps its #\n"
                              "tap-at 10 20\r\n"
                              "type C#\n"
                              "   screen\n");
    auto commands = parseHostScript(script);
    // Seven input lines give five commands, because the comment line and the blank line are
    // dropped but still counted in line numbers.
    ASSERT_EQ(commands.size(), 5u);
    const HostCommand expected[] = {
        {3, "tap", "登录/注册"},
        {4, "expect", "# 1 of 3"},
        {5, "tap-at", "10 20"},
        {6, "type", "C#"},  // "#" starts a comment only at the start or after a blank
        {7, "screen", ""},
    };
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].line, expected[i].line);
        EXPECT_EQ(commands[i].name, expected[i].name);
        EXPECT_EQ(commands[i].argument, expected[i].argument);
    }
}
