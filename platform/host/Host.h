#pragma once
// The headless host: runs the application with a script of person-like actions (or walks
// its main road), prints screens and writes screenshots. See hostUsage() for the options
// and the commands.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace platform {

// Runs the host in this process. `args` are the arguments after the program name; the
// application delegate is made from `delegateClassName` (none: an empty window). Returns
// the exit status: 0 done, 1 a command failed, 2 a bad command line or script.
int runHost(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
    const std::string& delegateClassName = {});

// The walk the host takes without a script. The application may set its main road: a
// function asked once the application has launched, which gives the script to walk (or
// nothing, for the default walk: the first screen, then each tab in turn).
using HostMainRoad = std::function<std::string()>;
void setHostMainRoad(HostMainRoad road);

}  // namespace platform
