/*
 * Throttles redraws: sawTasksRun and invalidate mark a frame wanted, drew clears it, and
 * secondsUntilDue holds a wanted frame back until one period after the last drawing. changedRows
 * trims identical rows from both ends of two frames.
 */
#include "platform/host/FrameSchedule.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace platform {

void FrameSchedule::sawTasksRun(std::uint64_t count)
{
    if (count != tasksSeen_)
        wanted_ = true;
    tasksSeen_ = count;
}

double FrameSchedule::secondsUntilDue(double now) const
{
    if (!wanted_)
        return std::numeric_limits<double>::infinity();
    if (!drewOnce_)
        return 0;
    // A clock set back (or jumped ahead) leaves no frame waiting longer than one period.
    return std::clamp(lastDrawn_ + period_ - now, 0.0, period_);
}

void FrameSchedule::drew(double now)
{
    wanted_ = false;
    drewOnce_ = true;
    lastDrawn_ = now;
}

RowBand changedRows(const std::uint8_t* before, const std::uint8_t* after, int height, int stride)
{
    auto same = [&](int row) {
        std::size_t offset = std::size_t(row) * std::size_t(stride);
        return std::memcmp(before + offset, after + offset, std::size_t(stride)) == 0;
    };
    RowBand band{0, height};
    while (band.first < band.end && same(band.first))
        ++band.first;
    // Stopping at band.first means identical frames end as an empty band with first equal to
    // height.
    while (band.end > band.first && same(band.end - 1))
        --band.end;
    return band;
}

}  // namespace platform
