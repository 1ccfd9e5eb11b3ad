#pragma once
// The credentials of the outside services (map key, WeChat identifier and secret, share-page
// address, Weibo key, push key, QQ identifier, signing constants) come from the bundle's
// resources/services.json, never from code. Values are secrets: never log them.
#include <string>

class ServiceSettings {
public:
    // The text under `name`; empty when the file or the name is missing or not a text.
    static std::string value(const std::string& name);
    static bool has(const std::string& name);
    // Reads another settings file in place of the bundle's (tests, the host's --services).
    // False when it cannot be read as a JSON object; then no setting is known.
    static bool load(const std::string& path);
    // The bundle's file: services.json of platform::defaultResourceFolder().
    static std::string defaultPath();
};
