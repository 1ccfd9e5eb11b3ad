/*
 * Resolves the server address in order: a value set in this process, then a non-empty
 * MORAVI_SERVER, then the built-in default.
 */
#include "platform/foundation/ServerSetting.h"

#include <cstdlib>

namespace {
std::string& chosenAddress()
{
    static std::string address;
    return address;
}
}  // namespace

std::string ServerSetting::serverAddress()
{
    // An empty set value counts as unset, so setServerAddress("") acts like reset.
    if (!chosenAddress().empty())
        return chosenAddress();
    const char* fromEnvironment = std::getenv("MORAVI_SERVER");
    if (fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return defaultServerAddress();
}

void ServerSetting::setServerAddress(const std::string& address)
{
    chosenAddress() = address;
}

void ServerSetting::reset()
{
    chosenAddress().clear();
}
