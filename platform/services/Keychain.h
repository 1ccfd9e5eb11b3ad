#pragma once
// The keychain: generic-password items, one per service, each with an account attribute
// and secret data. Items outlive the application's runs; they are kept in one file under
// the sandbox's Library, readable by its owner only (0600), replaced atomically on change.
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
    // (an empty service, a file that cannot be written).
    static bool save(const KeychainItem& item);
    // False when there was no such item.
    static bool remove(const std::string& service);
    static std::vector<KeychainItem> items();
    // Sandbox::library() + "/Keychain/keychain.plist".
    static std::string path();
};
