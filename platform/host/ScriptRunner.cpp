/*
 * Checks and carries out the host's script commands. check looks each command's name up in the
 * table of argument shapes and tests the argument against that shape, without touching the
 * application. run checks again, lets the main run loop go idle, performs the command, then lets
 * the loop go idle once more. perform dispatches by name to the host actions and relies on check
 * having passed, so it unwraps parsed arguments without testing them. Only "screen" and
 * "check-layout" write to the output stream.
 */
#include "platform/host/ScriptRunner.h"

#include "platform/foundation/RunLoop.h"
#include "platform/host/LayoutCheck.h"
#include "platform/host/Overlays.h"
#include "platform/host/ScreenReader.h"
#include "platform/net/AnswerHolds.h"
#include "platform/services/OutgoingLog.h"
#include "platform/services/OutsideApps.h"
#include "platform/uikit/UIView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string_view>

namespace platform {

namespace {

// The argument form a command takes: free text, none, two or four numbers, one number, a share
// answer word, or an app name and a state.
enum class Shape { Text, Nothing, Points2, Points4, Number, Share, Set };

// Built once on first use; a name missing here is reported by check as an unknown command, so
// perform never sees it.
const std::map<std::string, Shape>& commandShapes()
{
    static const std::map<std::string, Shape> shapes{
        {"tap", Shape::Text},
        {"tap-at", Shape::Points2},
        {"drag", Shape::Points4},
        {"type", Shape::Text},
        {"back", Shape::Nothing},
        {"tab", Shape::Number},
        {"alert", Shape::Text},
        {"alert-type", Shape::Text},
        {"wait", Shape::Number},
        {"share", Shape::Share},
        {"set", Shape::Set},
        {"expect", Shape::Text},
        {"expect-not", Shape::Text},
        {"screen", Shape::Nothing},
        {"shot", Shape::Text},
        {"hold", Shape::Text},
        {"release", Shape::Text},
        {"check-layout", Shape::Nothing},
    };
    return shapes;
}

// The largest numbers each command takes. A wait longer than about 31 years would move the
// clock (seconds since 1970) where a frame's sixtieth of a second is lost; a tab number or
// a point beyond these names nothing on any screen, and past 2^53 a double would no longer
// hold the number as written.
constexpr double longestWait = 1e9;
constexpr double largestTab = 1e6;
constexpr double farthestPoint = 1e6;

// Accepts a word only when strtod consumes all of it and the value is finite, so "3x", "inf" and
// "nan" are refused. An empty word needs its own test because strtod leaves `end` on the
// terminating zero. Example: "1e3" gives 1000.
std::optional<double> number(const std::string& word)
{
    char* end = nullptr;
    double value = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0' || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Exactly `count` words, each a number; a wrong count or any bad word gives none. Example: "10 20"
// with count 2 gives {10, 20}, while "10" or "10 x" give none.
std::optional<std::vector<double>> numbers(const std::string& argument, std::size_t count)
{
    auto words = splitWords(argument);
    if (words.size() != count)
        return std::nullopt;
    std::vector<double> values;
    for (auto& word : words) {
        auto value = number(word);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

// Only these three exact lowercase words are answers; "OK" or "Cancel" give none.
std::optional<HandOverAnswer> shareAnswer(const std::string& word)
{
    if (word == "ok")
        return HandOverAnswer::Ok;
    if (word == "cancel")
        return HandOverAnswer::Cancel;
    if (word == "fail")
        return HandOverAnswer::Fail;
    return std::nullopt;
}

// "tap image:NAME" taps by the image's name.
constexpr std::string_view imagePrefix = "image:";

// "image:Logo" gives "Logo", and "image:" gives an empty name, which check rejects. Text without
// the prefix gives none and is tapped as text.
std::optional<std::string> imageName(const std::string& tapArgument)
{
    if (!tapArgument.starts_with(imagePrefix))
        return std::nullopt;
    return tapArgument.substr(imagePrefix.size());
}

// What left the application since the last call, a line each.
std::string takeOutgoing()
{
    std::string lines;
    for (const OutgoingEvent& event : OutgoingLog::take())
        lines += "  " + OutgoingLog::describe(event) + "\n";
    return lines;
}

}  // namespace

// Tests form only, returning none when the command may run. Names outside the shape table and
// arguments of the wrong shape return the message shown to the script's author.
ActionError ScriptRunner::check(const HostCommand& command)
{
    auto it = commandShapes().find(command.name);
    if (it == commandShapes().end())
        return "unknown command \"" + command.name + "\"";
    const std::string& arg = command.argument;
    switch (it->second) {
    case Shape::Text:
        if (arg.empty())
            return command.name + " needs a text";
        if (command.name == "tap" && imageName(arg) && imageName(arg)->empty())
            return "tap image: needs an image name";
        break;
    case Shape::Nothing:
        if (!arg.empty())
            return command.name + " takes no argument";
        break;
    case Shape::Points2:
    case Shape::Points4: {
        // Coordinates may be negative; each one's magnitude must be at most farthestPoint, so
        // "tap-at -5 2000000" fails.
        bool two = it->second == Shape::Points2;
        auto points = numbers(arg, two ? 2 : 4);
        if (!points)
            return command.name + (two ? " needs X Y" : " needs X1 Y1 X2 Y2");
        if (std::any_of(points->begin(), points->end(), [](double p) { return std::abs(p) > farthestPoint; }))
            return command.name + " " + arg + ": a point lies at most " + std::to_string(int(farthestPoint)) +
                " points from the screen's corner";
        break;
    }
    case Shape::Number: {
        bool tab = command.name == "tab";
        auto value = numbers(arg, 1);
        // A tab must be a non-negative whole number, while a wait may be fractional: "wait 0.5"
        // passes, but "tab 1.5" and "tab -1" fail.
        if (!value || (*value)[0] < 0 || (tab && std::floor((*value)[0]) != (*value)[0]))
            return command.name + (tab ? " needs a tab number from 0" : " needs seconds");
        if (tab && (*value)[0] > largestTab)
            return "tab " + arg + ": no tab bar has so many tabs";
        if (!tab && (*value)[0] > longestWait)
            return "wait " + arg + ": a wait lasts at most " + std::to_string(long(longestWait)) +
                " seconds (about 31 years)";
        break;
    }
    case Shape::Share:
        if (!shareAnswer(arg))
            return "share needs ok, cancel or fail";
        break;
    case Shape::Set: {
        auto words = splitWords(arg);
        // The first word must be a name OutsideApps knows, and the second must be exactly
        // "installed" or "missing".
        if (words.size() != 2 || !OutsideApps::appNamed(words[0]) || (words[1] != "installed" && words[1] != "missing"))
            return "set needs wechat|qq|weibo|sms installed|missing";
        break;
    }
    }
    return std::nullopt;
}

// Checks again, so a malformed command fails before the run loop is touched. A hold skips the
// first idle wait; every other command fails if the loop is still busy after idleLimit seconds.
ActionError ScriptRunner::run(const HostCommand& command)
{
    if (auto bad = check(command))
        return bad;
    // A hold acts at once: as a script's first line it holds the launch's requests too.
    if (command.name != "hold" && !RunLoop::main().runUntilIdle(idleLimit))
        return "the application was still busy after " + std::to_string(int(idleLimit)) + " s";
    // Lets UIView's pending passes run after the idle wait, so the action works on the views as
    // they now stand.
    UIView::runPendingPasses();
    auto error = perform(command);
    if (!error)
        RunLoop::main().runUntilIdle(idleLimit);
    return error;
}

// Precondition: check passed for this command, since the parsed arguments below are dereferenced
// without a test.
ActionError ScriptRunner::perform(const HostCommand& command)
{
    const std::string& name = command.name;
    const std::string& arg = command.argument;
    if (name == "tap") {
        auto image = imageName(arg);
        return image ? tapImage(*image) : tapText(arg);
    }
    if (name == "tap-at") {
        // Cannot fail here, because check accepted exactly two numbers.
        auto p = *numbers(arg, 2);
        return tapPoint(CGPointMake(p[0], p[1]));
    }
    if (name == "drag") {
        auto p = *numbers(arg, 4);
        return drag(CGPointMake(p[0], p[1]), CGPointMake(p[2], p[3]));
    }
    if (name == "type")
        return typeText(arg);
    if (name == "back")
        return goBack();
    if (name == "tab")
        return selectTab(long((*numbers(arg, 1))[0]));
    if (name == "alert")
        return pressAlertButton(arg);
    if (name == "alert-type")
        return typeIntoAlert(arg);
    if (name == "wait") {
        // Moves the main run loop on by the given seconds through RunLoop::advance.
        RunLoop::main().advance((*numbers(arg, 1))[0]);
        return std::nullopt;
    }
    if (name == "share") {
        // A false result from answer means no outside app is waiting for an answer.
        if (!OutsideApps::answer(*shareAnswer(arg)))
            return std::string("no outside app is waiting for an answer");
        return std::nullopt;
    }
    if (name == "set") {
        auto words = splitWords(arg);
        OutsideApps::setInstalled(*OutsideApps::appNamed(words[0]), words[1] == "installed");
        return std::nullopt;
    }
    if (name == "expect")
        return expectText(arg);
    if (name == "expect-not")
        return expectNoText(arg);
    if (name == "screen") {
        // Prints the screen, then the outgoing lines gathered since the last call, and flushes so
        // a reader of the stream sees them at once.
        out_ << formatScreen(readScreen()) << takeOutgoing() << std::flush;
        return std::nullopt;
    }
    if (name == "shot")
        return takeShot(shots_, arg);
    if (name == "hold") {
        AnswerHolds::hold(arg);
        return std::nullopt;
    }
    if (name == "release") {
        if (!AnswerHolds::release(arg))
            return "\"" + arg + "\" is not held";
        return std::nullopt;
    }
    if (name == "check-layout") {
        auto faults = checkLayout();
        for (const LayoutFault& fault : faults)
            out_ << "  layout: " << fault.line() << "\n";
        out_ << std::flush;
        if (faults.empty())
            return std::nullopt;
        // Example: three faults give "3 layout faults (listed above)", and one gives "1 layout
        // fault".
        return std::to_string(faults.size()) + " layout fault" + (faults.size() == 1 ? "" : "s") + " (listed above)";
    }
    // Reached only by a name that is in the shape table but has no branch above.
    return "unknown command \"" + name + "\"";
}

}  // namespace platform
