// launch_meter PROGRAM [ARGUMENT...]: starts PROGRAM with its output on a pipe (its errors
// dropped) and prints "MICROSECONDS PEAK_KB STATUS": the real time until it printed a
// line beginning with "first frame" (-1 when it never did), its peak resident memory and
// its exit status (-1 when a signal ended it).
//
// A program of its own, and a small one: a process starts with the peak memory of the
// process it was forked from, so the launch benchmark (large, with a server inside) starts
// the programs it measures through this one.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* mark = "first frame";

[[noreturn]] void runChild(int output, char** argv)
{
    dup2(output, STDOUT_FILENO);
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0)
        dup2(quiet, STDERR_FILENO);
    execv(argv[0], argv);
    _exit(127);
}

// Reads the child's output to its end; the time from `start` to the marked line.
long long microsecondsToMark(int input, std::chrono::steady_clock::time_point start)
{
    long long marked = -1;
    std::string line;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(input, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return marked;
        for (ssize_t i = 0; i < got && marked < 0; ++i) {
            if (buffer[i] != '\n') {
                line += buffer[i];
                continue;
            }
            if (line.rfind(mark, 0) == 0) {
                const auto elapsed = std::chrono::steady_clock::now() - start;
                marked = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
            }
            line.clear();
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: launch_meter PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::perror("launch_meter: pipe");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("launch_meter: fork");
        return 2;
    }
    if (child == 0) {
        close(pipeEnds[0]);
        runChild(pipeEnds[1], argv + 1);
    }
    close(pipeEnds[1]);
    const long long microseconds = microsecondsToMark(pipeEnds[0], start);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {}
    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::printf("%lld %ld %d\n", microseconds, usage.ru_maxrss, exitStatus);
    return 0;
}
