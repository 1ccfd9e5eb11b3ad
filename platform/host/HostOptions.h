#pragma once
// The host's command line: what to run and where.
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct HostOptions {
    std::optional<std::string> home;        // --home DIR: the sandbox
    std::optional<std::string> server;      // --server HOST:PORT
    std::string device = "iphone6";         // --device NAME
    std::optional<std::string> script;      // --script FILE ("-": standard input)
    std::string shots = "shots";            // --shots DIR
    bool shotsChosen = false;               // --shots was given
    bool window = false;                    // --window (--headless: false, the default)
    bool firstFrame = false;                // --first-frame: draw the first frame, then quit
    std::optional<std::string> statusTime;  // --status-time H:MM: the status bar's time
    bool help = false;
    bool version = false;
};

struct ParsedHostOptions {
    HostOptions options;
    std::string error;  // empty when the command line is good
};

// Parses the arguments after the program name.
ParsedHostOptions parseHostOptions(const std::vector<std::string>& args);
std::string hostUsage();

}  // namespace platform
