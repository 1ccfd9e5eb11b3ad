/*
 * Starts a program as a child process with changed environment variables and captures its standard
 * output and error. They go either to a pipe the test reads line by line or to a log file. stop()
 * only asks the child to end, ended() and wait() reap it, and the destructor kills and reaps any
 * child still running.
 */
#include "tests/support/ChildProcess.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
    const std::map<std::string, std::string>& environment, const std::string& logFile)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        std::string variable = *entry;
        // An inherited variable is dropped when the map names it, so the map overrides it. A map
        // entry with an empty value is not added back, which removes that variable from the child.
        if (!environment.contains(variable.substr(0, variable.find('='))))
            variables.push_back(variable);
    }
    for (const auto& [name, value] : environment)
        if (!value.empty())
            variables.push_back(name + "=" + value);

    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // argv and envp point into words and variables, which must stay alive until posix_spawnp has
    // run.
    std::vector<char*> argv, envp;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    int ends[2] = {-1, -1};  // closed on exec, so that other programs the tests start do not keep them
    // With no log file the child writes into a pipe. With one, ends[0] stays -1 and nothing can be
    // read back.
    if (logFile.empty()) {
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error("cannot make a pipe");
    } else {
        ends[1] = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (ends[1] < 0)
            throw std::runtime_error("cannot write " + logFile);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and standard error share the same write end.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    if (ends[0] >= 0)
        posix_spawn_file_actions_addclose(&actions, ends[0]);
    // A bare name is looked up on the PATH (the display server, xdotool).
    int failed = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end, even when the spawn failed, so that read returns 0 once the
    // child and its descendants close theirs.
    close(ends[1]);
    pipe_ = ends[0];
    if (failed != 0)
        throw std::runtime_error("cannot start " + words[0] + ": " + std::strerror(failed));
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (pipe_ >= 0)
        close(pipe_);
}

bool ChildProcess::readMore()
{
    if (pipe_ < 0)
        return false;
    char buffer[4096];
    ssize_t count = read(pipe_, buffer, sizeof buffer);
    // Zero at end of file and a negative error both end reading.
    if (count <= 0)
        return false;
    output_.append(buffer, static_cast<std::size_t>(count));
    return true;
}

std::string ChildProcess::readLine()
{
    std::size_t end;
    // lineStart_ marks the first unread byte and output_ keeps everything read. An empty string
    // comes back both for an empty line and when output ends before a newline, and a final partial
    // line is never returned.
    while ((end = output_.find('\n', lineStart_)) == std::string::npos)
        if (!readMore())
            return "";
    std::string line = output_.substr(lineStart_, end - lineStart_);
    lineStart_ = end + 1;
    return line;
}

void ChildProcess::stop()
{
    if (pid_ > 0)
        kill(pid_, SIGTERM);
}

bool ChildProcess::ended()
{
    if (pid_ <= 0)
        return true;
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child runs. Only a return of pid_ marks it gone, so
    // the destructor no longer kills it.
    if (waitpid(pid_, &status, WNOHANG) != pid_)
        return false;
    pid_ = -1;
    return true;
}

int ChildProcess::wait()
{
    // The pipe is drained to its end before waiting, so a child blocked on a full pipe can finish.
    while (readMore()) {}
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
