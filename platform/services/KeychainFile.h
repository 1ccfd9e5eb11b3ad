#pragma once
// The keychain's items in one property-list file under the home's Library, readable by
// its owner only (0600) and replaced atomically on change: where no secret service runs.
#include "platform/services/Keychain.h"

#include <string>
#include <vector>

namespace KeychainFile {

// Sandbox::library() + "/Keychain/keychain.plist".
std::string path();
std::vector<KeychainItem> items();
// Adds the item or replaces the one of its service; false when the file cannot be written.
bool save(const KeychainItem& item);
// False when there was no such item.
bool remove(const std::string& service);
// Removes the file, once its items live elsewhere; false when it stays.
bool erase();

}  // namespace KeychainFile
