/*
 * Formats a Summary two ways: as human lines and as a tab-separated record of ten fields.
 * Durations are scaled to s, ms, us or ns and printed with three significant digits. Counters are
 * joined as name=value in the map's name order. A failed summary gives only its error line, while
 * its record keeps the label, clock, rounds, counters and error and leaves the three figures
 * empty.
 */
#include "bench/support/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {
namespace {

std::string printed(const char* format, double value)
{
    char text[64];
    // snprintf truncates any output longer than 63 characters instead of overrunning the buffer.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Three significant digits: "8.21", "13.4", "134".
std::string threeDigits(double value)
{
    // The decimals shrink as the value grows: 8.214 gives "8.21", 13.44 gives "13.4" and 134.4
    // gives "134".
    return printed(value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : "%.2f", value);
}

// Whole numbers from 10000 up ("bytes_per_second=69565300"), four digits below.
std::string counterList(const std::map<std::string, double>& counters)
{
    std::string list;
    for (const auto& [name, value] : counters)
        list += (list.empty() ? "" : ",") + name + "=" + printed(std::fabs(value) >= 1e4 ? "%.0f" : "%.4g", value);
    return list;
}

// A field of a record never holds the record's separators.
std::string field(std::string text)
{
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

std::string clockName(const Summary& summary)
{
    return summary.realTime ? "real" : "cpu";
}

}  // namespace

std::string formatDuration(double seconds)
{
    // The magnitude picks the unit, so a negative value gets the same unit as its positive:
    // 0.00821 gives "8.21 ms".
    const double magnitude = std::fabs(seconds);
    if (magnitude >= 1)
        return threeDigits(seconds) + " s";
    if (magnitude >= 1e-3)
        return threeDigits(seconds * 1e3) + " ms";
    if (magnitude >= 1e-6)
        return threeDigits(seconds * 1e6) + " us";
    return threeDigits(seconds * 1e9) + " ns";
}

std::string humanLines(const Summary& summary)
{
    if (!summary.error.empty())
        return "failed " + summary.label + ": " + summary.error + "\n";
    const std::string rounds = clockName(summary) + " time, median of " + std::to_string(summary.rounds) + " rounds";
    std::string lines;
    if (summary.anchor) {
        // A work with an anchor but no ratio prints "-" for the ratio and still shows both times.
        lines = "ratio " + summary.label + ": " + (summary.ratio ? printed("%.2f", *summary.ratio) : "-") +
            " (project " + formatDuration(summary.project) + ", anchor " + formatDuration(*summary.anchor) + ", " +
            rounds + ")\n";
    } else {
        lines = "time " + summary.label + ": " + formatDuration(summary.project) + " (" + rounds + ")\n";
    }
    if (!summary.projectCounters.empty())
        lines += "  project: " + counterList(summary.projectCounters) + "\n";
    if (!summary.anchorCounters.empty())
        lines += "  anchor: " + counterList(summary.anchorCounters) + "\n";
    return lines;
}

std::string resultRecord(const std::string& program, const Summary& summary)
{
    const bool measured = summary.error.empty();
    const std::vector<std::string> fields = {
        program,
        summary.label,
        clockName(summary),
        std::to_string(summary.rounds),
        measured ? printed("%.9g", summary.project) : "",
        measured && summary.anchor ? printed("%.9g", *summary.anchor) : "",
        measured && summary.ratio ? printed("%.4f", *summary.ratio) : "",
        counterList(summary.projectCounters),
        counterList(summary.anchorCounters),
        summary.error,
    };
    std::string record;
    for (std::size_t index = 0; index < fields.size(); ++index)
        record += (index ? "\t" : "") + field(fields[index]);
    return record + "\n";
}

}  // namespace bench
