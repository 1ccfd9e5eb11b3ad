#pragma once
// Simulated state of the outside services lives in one place per facility; tests and the
// host start from a clean slate with OutsideApps::reset(), which runs every hook below.
#include <functional>

namespace platform {

// Adds a hook that puts one facility's state back to how it starts.
void addServiceResetHook(std::function<void()> hook);
void runServiceResetHooks();

// The state of one facility, made on first use, its reset hook registered with it.
template <typename State>
State& serviceState()
{
    static State state;
    static const bool hooked = (addServiceResetHook([] { state = State{}; }), true);
    (void)hooked;
    return state;
}

}  // namespace platform
