#include "tests/support/KillPoints.h"

#include <algorithm>
#include <csignal>
#include <optional>
#include <stdexcept>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A system-call stop (entry or exit) with PTRACE_O_TRACESYSGOOD.
constexpr int kSystemCallStop = SIGTRAP | 0x80;

bool ended(int status)
{
    return WIFEXITED(status) || WIFSIGNALED(status);
}

// The system calls that can change what lies on disk. A kill between two of them leaves
// the files as a kill at the second does, so only these are moments worth a trial (the
// others are many more under the sanitizers' allocator).
bool changesFiles(unsigned long long number)
{
    static const long calls[] = {
        SYS_write,
        SYS_pwrite64,
        SYS_writev,
        SYS_pwritev,
        SYS_openat,
        SYS_renameat,
        SYS_renameat2,
        SYS_unlinkat,
        SYS_ftruncate,
        SYS_truncate,
        SYS_fsync,
        SYS_fdatasync,
        SYS_mkdirat,
        SYS_linkat,
        SYS_symlinkat,
        SYS_fchmod,
        SYS_fchmodat,
        SYS_fallocate,
        SYS_copy_file_range,
        SYS_close,
#ifdef SYS_open
        SYS_open,
        SYS_creat,
        SYS_rename,
        SYS_unlink,
        SYS_mkdir,
        SYS_rmdir,
        SYS_link,
        SYS_symlink,
        SYS_chmod,
#endif
    };
    return std::any_of(std::begin(calls), std::end(calls),
        [number](long call) { return number == static_cast<unsigned long long>(call); });
}

// The number of the system call the copy is entering; none at an exit stop.
std::optional<unsigned long long> enteredCall(pid_t child)
{
    __ptrace_syscall_info info{};
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) <= 0)
        throw std::runtime_error("the traced copy's system call cannot be read");
    if (info.op != PTRACE_SYSCALL_INFO_ENTRY)
        return std::nullopt;
    return info.entry.nr;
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
        const std::optional<unsigned long long> call = enteredCall(child);
        if (!call || !changesFiles(*call))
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
