#pragma once
// The keychain's items in the desktop's secret service (libsecret over the session bus),
// where the desktop keeps its passwords, unlocked with the session. Each item carries
// the home it belongs to as an attribute, so that two homes (or two applications) never
// see each other's items. The only file that calls libsecret.
#include "platform/services/Keychain.h"

#include <optional>
#include <string>
#include <vector>

namespace SecretServiceKeychain {

// Opens a session with the secret service on the session bus; the reason when none
// answers. A bus that goes away later fails the calls below and never ends the process.
std::optional<std::string> connect();
// Forgets the connection; the next connect makes a new one.
void disconnect();

// None when the service cannot be asked.
std::optional<std::vector<KeychainItem>> items(const std::string& home);
std::optional<KeychainItem> item(const std::string& home, const std::string& service);
bool save(const std::string& home, const KeychainItem& item);
// False when there was no such item or the service cannot be asked.
bool remove(const std::string& home, const std::string& service);

}  // namespace SecretServiceKeychain
