/*
 * Keeps the server address chosen for this run in a function-local static. Reading gives that
 * address, else a non-empty MORAVI_SERVER, else the default. An empty chosen address counts as
 * unset.
 */
#include "platform/host/HostSettings.h"

#include <cstdlib>

namespace {
std::string& chosenAddress()
{
    static std::string address;
    return address;
}
} // namespace

std::string HostSettings::serverAddress()
{
    if (!chosenAddress().empty())
        return chosenAddress();
    const char* fromEnvironment = std::getenv("MORAVI_SERVER");
    if (fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return defaultServerAddress();
}

void HostSettings::setServerAddress(const std::string& address)
{
    chosenAddress() = address;
}

void HostSettings::reset()
{
    chosenAddress().clear();
}
