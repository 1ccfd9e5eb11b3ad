#pragma once
// The keychain: generic-password items, one per service, each with an account attribute
// and secret data, belonging to the current home. Items outlive the application's runs.
//
// Where they live: by default in one file under the home's Library, readable by its
// owner only (0600), replaced atomically on change. The application asks for the
// desktop's secret service (`useDesktopSecretService`): when one answers on the session
// bus, items live there (keyed by the home's path), and a home's file moves into it
// once, on the home's first use, the file then removed. When none answers (a headless
// server, CI), the file stays, and the log says so once.
#include "platform/foundation/NSData.h"

#include <optional>
#include <string>
#include <vector>

struct KeychainItem {
    std::string service;  // the item's identifier (kSecAttrService)
    std::string account;  // kSecAttrAccount
    NSData data;          // kSecValueData
    bool operator==(const KeychainItem&) const = default;
};

class Keychain {
public:
    // The item of `service`, or none.
    static std::optional<KeychainItem> item(const std::string& service);
    // Adds the item or replaces the one of its service; false when it cannot be stored
    // (an empty service, a file that cannot be written, a secret service that fails).
    static bool save(const KeychainItem& item);
    // False when there was no such item.
    static bool remove(const std::string& service);
    static std::vector<KeychainItem> items();
    // The file of the current home: Sandbox::library() + "/Keychain/keychain.plist".
    static std::string path();

    // Items go to the desktop's secret service when one answers (`true`), or to the file
    // only (`false`, the default). Decided afresh at the next call.
    static void useDesktopSecretService(bool use);
    // Whether the current home's items are in the secret service.
    static bool inSecretService();
};
