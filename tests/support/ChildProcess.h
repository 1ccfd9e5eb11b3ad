#pragma once
// A program run on its own (the built demo server, the application, the display server a
// test needs), its standard output and error read through one pipe or written to a file.
// Nothing here waits on a clock: reads end with a line or with the program's end.
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess {
public:
    // Starts `program` with `arguments`; `environment` changes (a value or, when empty,
    // removal) apply on top of the test's own environment. With a `logFile` the output
    // goes there instead of the pipe.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
        const std::map<std::string, std::string>& environment = {}, const std::string& logFile = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of output, without its end; empty once the output has ended (at once
    // with a log file).
    std::string readLine();
    // Sends SIGTERM.
    void stop();
    // Whether the program has ended (without waiting).
    bool ended();
    // Reads the rest of the output and waits for the end; the exit status, or -1 when a
    // signal ended the program.
    int wait();
    // Everything read so far.
    const std::string& output() const { return output_; }

private:
    bool readMore();

    pid_t pid_ = -1;
    int pipe_ = -1;
    std::string output_;
    std::size_t lineStart_ = 0;
};
