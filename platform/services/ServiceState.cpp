/*
 * Keeps the reset hooks in one process-wide list and runs them in the order they were added, so
 * each facility returns to its starting state.
 */
#include "platform/services/ServiceState.h"

#include <vector>

namespace platform {

namespace {
std::vector<std::function<void()>>& hooks()
{
    static std::vector<std::function<void()>> all;
    return all;
}
}  // namespace

void addServiceResetHook(std::function<void()> hook)
{
    hooks().push_back(std::move(hook));
}

void runServiceResetHooks()
{
    for (auto& hook : hooks())
        hook();
}

}  // namespace platform
