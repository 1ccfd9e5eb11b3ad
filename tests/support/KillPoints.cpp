#include "tests/support/KillPoints.h"

#include <csignal>
#include <stdexcept>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A system-call stop (entry or exit) with PTRACE_O_TRACESYSGOOD.
constexpr int kSystemCallStop = SIGTRAP | 0x80;

bool ended(int status)
{
    return WIFEXITED(status) || WIFSIGNALED(status);
}

}  // namespace

KilledRun runKilledAtSystemCall(const std::function<void()>& work, int killAt)
{
    pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        int status = 0;
        try {
            work();
        } catch (...) {
            status = 1;
        }
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (ended(status))
        throw std::runtime_error("the traced copy ended before it was traced");
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);

    KilledRun run;
    bool inSystemCall = false;  // entry and exit stops alternate
    int signal = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, child, nullptr, signal) != 0)
            throw std::runtime_error("the traced copy cannot be resumed");
        ::waitpid(child, &status, 0);
        if (ended(status))
            break;
        signal = 0;
        if (WSTOPSIG(status) != kSystemCallStop) {
            signal = WSTOPSIG(status);  // the copy's own signal goes on to it
            continue;
        }
        inSystemCall = !inSystemCall;
        if (!inSystemCall)
            continue;
        ++run.systemCalls;
        if (run.systemCalls == killAt) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            run.killed = true;
            break;
        }
    }
    if (!run.killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        throw std::runtime_error("the traced copy failed");
    return run;
}
