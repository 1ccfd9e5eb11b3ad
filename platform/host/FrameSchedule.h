#pragma once
// When the window draws the screen again: only after something may have changed it (the
// run loop ran work, input came, a prompt came or went) and at most so many frames a
// second; and which rows of the new frame differ from the one shown.
#include <cstdint>

namespace platform {

class FrameSchedule {
public:
    explicit FrameSchedule(double framesPerSecond = 60) : period_(1 / framesPerSecond) {}

    // Something may have changed the picture.
    void invalidate() { wanted_ = true; }
    // The run loop's count of work run (RunLoop::tasksRun): a change invalidates.
    void sawTasksRun(std::uint64_t count);
    bool wanted() const { return wanted_; }
    // Seconds from `now` until a wanted frame may be drawn: 0 when it may be now,
    // infinity when none is wanted.
    double secondsUntilDue(double now) const;
    bool due(double now) const { return secondsUntilDue(now) == 0; }
    // A frame was drawn at `now`: nothing is wanted until the next change.
    void drew(double now);

private:
    double period_;
    bool wanted_ = true;  // the first frame
    bool drewOnce_ = false;
    double lastDrawn_ = 0;
    std::uint64_t tasksSeen_ = 0;
};

// The rows [first, end) where two frames of `height` rows of `stride` bytes differ, from
// the first differing row to the last; empty when they are the same.
struct RowBand {
    int first = 0;
    int end = 0;
    bool empty() const { return end <= first; }
};
RowBand changedRows(const std::uint8_t* before, const std::uint8_t* after, int height, int stride);

}  // namespace platform
