#pragma once
// KeychainContext: a device identifier kept in the keychain item named by the bundle
// identifier (its account attribute), so it outlives the application's data. One shared
// instance, made on first use, forgotten by clearResource.
#include <memory>
#include <string>

class KeychainContext {
public:
    static std::shared_ptr<KeychainContext> sharedKeychainContext();
    // Forgets the shared instance; the next sharedKeychainContext makes a new one.
    static void clearResource();

    KeychainContext();

    // The stored identifier; when none is stored, a new one is stored and returned.
    std::string getUUID();
    // A new random UUID text (36 characters, upper-case).
    std::string getDeviceUUID() const;

    const std::string& service() const { return service_; }

private:
    std::string service_;
};
