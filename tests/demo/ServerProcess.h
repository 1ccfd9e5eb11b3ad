#pragma once
// The built demo server run as a program of its own, its standard output and error read
// through one pipe. Nothing here waits on a clock: reads end with a line or with the
// program's end.
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

class ServerProcess {
public:
    // The program's path; empty when the build made none.
    static std::string program();

    // Starts the program with `arguments`; `environment` changes (a value or, when
    // empty, removal) apply on top of the test's own environment.
    ServerProcess(
        const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // The next line of output, without its end; empty once the output has ended.
    std::string readLine();
    // Sends SIGTERM.
    void stop();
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
