#include "platform/foundation/Log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace platform {

namespace {

std::mutex& registryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<LogCapture*>& captures()
{
    static std::vector<LogCapture*> list;
    return list;
}

std::atomic<bool> toStandardError{true};

std::string prefix()
{
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    char out[96];
    std::snprintf(
        out, sizeof out, "%s.%03lld moravi[%d] ", stamp, static_cast<long long>(millis), static_cast<int>(getpid()));
    return out;
}

// The text, or its first maxLogLineBytes bytes (not splitting a UTF-8 character) and the
// count of the bytes left out. `shown` is the start of a text of `wholeBytes` bytes, a
// few bytes past the bound when the whole is longer.
std::string bounded(std::string_view shown, std::size_t wholeBytes)
{
    if (wholeBytes <= maxLogLineBytes)
        return std::string(shown);
    std::size_t cut = maxLogLineBytes;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80)
        --cut;
    std::string line(shown.substr(0, cut));
    const std::size_t left = wholeBytes - cut;
    line += "... (" + std::to_string(left) + (left == 1 ? " byte" : " bytes") + " left out)";
    return line;
}

}  // namespace

// Writes the line of which `shown` is the start (see bounded) to the captures and stderr.
void logShown(std::string_view shown, std::size_t wholeBytes)
{
    const std::string text = bounded(shown, wholeBytes);
    {
        std::lock_guard lock(registryMutex());
        for (LogCapture* capture : captures()) {
            std::lock_guard inner(capture->mutex_);
            capture->lines_.emplace_back(text);
        }
    }
    if (toStandardError) {
        std::string line = prefix();
        line.append(text);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}

void logLine(std::string_view text)
{
    logShown(text, text.size());
}

void logFormatted(std::string_view format, const std::vector<FormatArg>& args)
{
    const BoundedText text = formatWithArgs(format, args, maxLogLineBytes + 1);
    logShown(text.text(), text.bytes());
}

void setLogToStandardError(bool on)
{
    toStandardError = on;
}

LogCapture::LogCapture()
{
    std::lock_guard lock(registryMutex());
    captures().push_back(this);
}

LogCapture::~LogCapture()
{
    std::lock_guard lock(registryMutex());
    auto& list = captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<std::string> LogCapture::lines() const
{
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(std::string_view text) const
{
    std::lock_guard lock(mutex_);
    return std::any_of(
        lines_.begin(), lines_.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

void LogCapture::clear()
{
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace platform
