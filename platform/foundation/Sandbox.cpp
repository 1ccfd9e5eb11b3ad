#include "platform/foundation/Sandbox.h"

#include <cstdlib>
#include <filesystem>

namespace {
std::string& homeFolder()
{
    static std::string home;
    return home;
}

std::string defaultHome()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data)
        return std::string(data) + "/moravi";
    const char* user = std::getenv("HOME");
    return std::string(user && *user ? user : "/tmp") + "/.local/share/moravi";
}
}  // namespace

void Sandbox::setHome(const std::string& home)
{
    homeFolder() = std::filesystem::absolute(home).lexically_normal().string();
    while (homeFolder().size() > 1 && homeFolder().back() == '/')
        homeFolder().pop_back();
    for (const auto& dir : {documents(), library(), caches(), temporary()})
        std::filesystem::create_directories(dir);
}

const std::string& Sandbox::home()
{
    if (homeFolder().empty())
        setHome(defaultHome());
    return homeFolder();
}

std::string Sandbox::documents()
{
    return home() + "/Documents";
}
std::string Sandbox::library()
{
    return home() + "/Library";
}
std::string Sandbox::caches()
{
    return home() + "/Library/Caches";
}
std::string Sandbox::temporary()
{
    return home() + "/tmp/";
}
