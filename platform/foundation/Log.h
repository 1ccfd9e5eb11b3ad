#pragma once
// The one logger: NSLog lines go to standard error with the platform's prefix
// ("2026-12-14 05:41:07.123 moravi[pid] text"); tests read the plain texts through a
// LogCapture. Secrets (passwords, tokens) are never given to it.
//
// A line longer than maxLogLineBytes (a server's whole answer, say) keeps its first
// maxLogLineBytes bytes, cut between characters, and ends with how many bytes were left out.
#include "platform/foundation/Format.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// 16 kB: a page of products logged whole, a screenful of text at most.
inline constexpr std::size_t maxLogLineBytes = 16 * 1024;

// Writes one line (thread-safe).
void logLine(std::string_view text);
// Formats and writes one line, building only the part of it the line keeps.
void logFormatted(std::string_view format, const std::vector<FormatArg>& args);

// Turns writing to standard error off or on (the host's quiet mode); captures still see lines.
void setLogToStandardError(bool on);

// Records every line logged while it lives, from any thread. Captures may nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    // Whether some line contains `text`.
    bool contains(std::string_view text) const;
    void clear();

private:
    friend void logShown(std::string_view shown, std::size_t wholeBytes);
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace platform

template <typename... Args>
void NSLog(std::string_view format, const Args&... args)
{
    platform::logFormatted(format, std::vector<platform::FormatArg>{platform::FormatArg(args)...});
}
