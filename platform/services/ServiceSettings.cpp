/*
 * Keeps the settings as one JSON object under a mutex, read from the bundle's file on the first
 * query or replaced by load. A file that is missing or not an object leaves an empty object
 * cached, so every name reads as absent and the bundle's file is not read again.
 */
#include "platform/services/ServiceSettings.h"

#include "platform/foundation/InstalledData.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NSData.h"

#include <iostream>
#include <mutex>
#include <optional>

namespace {

struct Settings {
    std::mutex mutex;
    std::optional<Json> values;  // none until read
};

Settings& settings()
{
    static Settings shared;
    return shared;
}

Json readSettingsFile(const std::string& path, bool& ok)
{
    ok = false;
    auto bytes = platform::dataWithContentsOfFile(path);
    if (!bytes) {
        std::cerr << "service settings: cannot open " << path << '\n';
        return Json::object();
    }
    // Parsing without exceptions turns bad JSON into a non-object, so it takes the same
    // empty-object path as any other non-object.
    Json parsed = Json::parse(bytes->begin(), bytes->end(), nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) {
        // Say where, never what: the file holds secrets.
        std::cerr << "service settings: " << path << " is not a JSON object\n";
        return Json::object();
    }
    ok = true;
    return parsed;
}

const Json& values(Settings& s)
{
    if (!s.values) {
        bool ok = false;
        s.values = readSettingsFile(ServiceSettings::defaultPath(), ok);
    }
    return *s.values;
}

}  // namespace

std::string ServiceSettings::defaultPath()
{
    return platform::defaultResourceFolder() + "/services.json";
}

std::string ServiceSettings::value(const std::string& name)
{
    auto& s = settings();
    std::lock_guard lock(s.mutex);
    const Json& all = values(s);
    auto found = all.find(name);
    // A number or other non-text value reads as empty, like a missing name.
    if (found == all.end() || !found->is_string())
        return {};
    return found->get<std::string>();
}

bool ServiceSettings::has(const std::string& name)
{
    auto& s = settings();
    std::lock_guard lock(s.mutex);
    const Json& all = values(s);
    auto found = all.find(name);
    return found != all.end() && found->is_string();
}

bool ServiceSettings::load(const std::string& path)
{
    auto& s = settings();
    std::lock_guard lock(s.mutex);
    bool ok = false;
    // A failed load still replaces the earlier values with the empty object.
    s.values = readSettingsFile(path, ok);
    return ok;
}
