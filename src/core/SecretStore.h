#pragma once
// SecretStore: configuration texts that must never sit in the clear in user defaults
// (the back-end token, the typed password, the Weibo access token). Each is a keychain
// item of its own, named after its user-defaults key; the keychain file is readable by
// its owner only.
//
// Earlier versions kept these texts in user defaults under the same key. Such a clear
// value is moved into the keychain the first time it is read (or by `migrate`) and
// removed from user defaults, so that no secret stays in the defaults file.
//
// Nil and the empty text stay apart: a removed item reads as nil, an item holding no
// bytes as the empty text. Secret values never go to the log. Main thread only.
#include <optional>
#include <string>

class NSUserDefaults;

class SecretStore {
public:
    // The secret under `key`. A clear value left under `key` in `defaults` is the latest
    // one written (only an earlier version or code writing around the accessors puts it
    // there): it replaces the keychain's item and leaves the defaults. When the keychain
    // cannot take it, it stays where it is and is still returned, so nothing is lost.
    static std::optional<std::string> read(NSUserDefaults& defaults, const std::string& key);

    // Stores `value` under `key` (nil removes it) and removes any clear value under `key`
    // from `defaults`. False when the keychain cannot store it; the secret is then not
    // written to user defaults either.
    static bool write(NSUserDefaults& defaults, const std::string& key, const std::optional<std::string>& value);

    // Moves a clear value under `key` from `defaults` into the keychain; true when there
    // was one and it moved.
    static bool migrate(NSUserDefaults& defaults, const std::string& key);

    // The keychain service of `key`: the bundle identifier, ".config.", the key.
    static std::string service(const std::string& key);
};
