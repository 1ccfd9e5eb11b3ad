/*
 * Turns a script's text into commands. Each line loses its comment and surrounding blanks, and
 * empty lines are skipped. The rest splits at its first blank into a name and an argument. Each
 * command keeps its line number from 1 for messages. splitWords splits an argument further at
 * blanks for commands that take several words.
 */
#include "platform/host/HostScript.h"

#include <sstream>

namespace platform {

namespace {
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string trim(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The line up to its comment; quoted parts may hold "#".
std::string withoutComment(const std::string& line)
{
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == '#' && !quoted && (i == 0 || isBlank(line[i - 1])))
            return line.substr(0, i);
    }
    return line;
}

std::string unquote(const std::string& text)
{
    // Only a pair of quotes at both ends is removed; an argument with a single leading quote keeps
    // it.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}
}  // namespace

std::vector<HostCommand> parseHostScript(std::istream& in)
{
    std::vector<HostCommand> commands;
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // The count goes up before empty lines are skipped, so numbers match the file's own lines.
        ++number;
        std::string line = trim(withoutComment(raw));
        if (line.empty())
            continue;
        HostCommand command;
        command.line = number;
        std::size_t blank = 0;
        while (blank < line.size() && !isBlank(line[blank]))
            ++blank;
        command.name = line.substr(0, blank);
        command.argument = unquote(trim(line.substr(blank)));
        commands.push_back(std::move(command));
    }
    return commands;
}

std::vector<std::string> splitWords(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

}  // namespace platform
