#pragma once
// Runs the host's script commands one by one, each after the run loop is idle: every
// request has its answer, except those a "hold" keeps back until its "release".
#include "platform/host/HostActions.h"
#include "platform/host/HostScript.h"

#include <ostream>
#include <string>

namespace platform {

class ScriptRunner {
public:
    ScriptRunner(std::ostream& out, std::string shotsFolder) : out_(out), shots_(std::move(shotsFolder)) {}

    // Whether the command is one the host knows, with the arguments it needs; the reason
    // when not (checked for the whole script before anything runs).
    static ActionError check(const HostCommand& command);
    // Waits for the run loop to be idle (network answers included), then does it; a
    // "hold" does not wait.
    ActionError run(const HostCommand& command);

    // How long to wait for the application to become idle, in real seconds.
    static constexpr double idleLimit = 30;

private:
    ActionError perform(const HostCommand& command);

    std::ostream& out_;
    std::string shots_;
};

}  // namespace platform
