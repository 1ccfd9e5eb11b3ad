#pragma once
// The host's script: one command a line, "#" starting a comment (at the start of a line
// or after a blank). A command's argument is the rest of the line, trimmed; double
// quotes around it keep its blanks and any "#".
#include <istream>
#include <string>
#include <vector>

namespace platform {

struct HostCommand {
    int line = 0;
    std::string name;      // "tap", "tap-at", ...
    std::string argument;  // the rest of the line
};

std::vector<HostCommand> parseHostScript(std::istream& in);
// The argument split at blanks (tap-at, drag, wait, share, set).
std::vector<std::string> splitWords(const std::string& text);

}  // namespace platform
