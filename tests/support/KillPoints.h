#pragma once
// A process killed at a chosen moment: `work` runs in a forked copy of the test process
// that is traced, and is killed (SIGKILL, as by a crash or the system) as it enters its
// n-th system call that can change files (a write, an open, a rename, a removal, a sync,
// a close ...), so the call does not happen. Every such call is a moment where the files
// the work writes may be seen half-way through, so killing the copy at each of them in
// turn shows every state a crash can leave on disk. Nothing here waits on a clock.
#include <functional>

struct KilledRun {
    int systemCalls = 0;  // file-changing calls entered before the kill, or all when it ran to its end
    bool killed = false;  // false: the work ended first
};

// Kills the copy at its `killAt`-th file-changing system call (1 is the first); 0 never kills it. The
// copy ends with _exit, so no exit handler writes for it.
KilledRun runKilledAtSystemCall(const std::function<void()>& work, int killAt);
