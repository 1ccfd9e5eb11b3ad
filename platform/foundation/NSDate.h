#pragma once
// Points in time (NSDate): seconds since 1970-01-01 00:00 UTC. "Now" is the main run
// loop's clock, so tests move it by hand.
#include <compare>
#include <cstdint>

class NSDate {
public:
    NSDate() = default;  // the epoch itself; use date() for now
    static NSDate date();
    static NSDate dateWithTimeIntervalSince1970(double seconds);
    // Server times: milliseconds since the epoch.
    static NSDate dateWithEpochMilliseconds(std::int64_t milliseconds);

    double timeIntervalSince1970() const { return seconds_; }
    std::int64_t epochMilliseconds() const;
    double timeIntervalSinceNow() const;
    double timeIntervalSinceDate(const NSDate& other) const { return seconds_ - other.seconds_; }
    NSDate dateByAddingTimeInterval(double seconds) const { return NSDate(seconds_ + seconds); }

    auto operator<=>(const NSDate&) const = default;

private:
    explicit NSDate(double seconds) : seconds_(seconds) {}
    double seconds_ = 0;
};

namespace platform {
// The run loop clock's time in epoch milliseconds.
std::int64_t currentEpochMilliseconds();
}  // namespace platform
