#pragma once
// Time sources for the main run loop. Times are seconds since the Unix epoch.
#include <atomic>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
    // Moves this clock's time forward without waiting (the run loop's `advance`).
    virtual void skip(double seconds) = 0;
    // Whether time passes while the loop waits (so a wait can make a timer due).
    virtual bool followsRealTime() const = 0;
};

// The real time, plus whatever was skipped: the host waits for real and can still jump ahead.
class SystemClock : public Clock {
public:
    double now() const override;
    void skip(double seconds) override;
    bool followsRealTime() const override { return true; }

private:
    std::atomic<double> offset_{0};
};

// A clock that only moves when told to: deterministic tests.
class ManualClock : public Clock {
public:
    explicit ManualClock(double start = 1'800'000'000.0) : now_(start) {}
    double now() const override { return now_; }
    void skip(double seconds) override { now_ = now_ + seconds; }
    bool followsRealTime() const override { return false; }
    void set(double t) { now_ = t; }

private:
    std::atomic<double> now_;
};

}  // namespace platform
