/*
 * Routes each keychain call either to the home's file or to the desktop's secret service. The
 * choice is made lazily under one process-wide mutex by decide, which tries the service only when
 * useDesktopSecretService asked for it. withPlace then moves the current home's file into the
 * service once and runs the matching branch. useDesktopSecretService clears the choice and the
 * per-home records, so the next call decides again.
 */
#include "platform/services/Keychain.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/services/KeychainFile.h"
#include "platform/services/SecretServiceKeychain.h"

#include <filesystem>
#include <mutex>
#include <set>

namespace {

enum class Place { undecided, file, secretService };

// All fields are read and written only with mutex held.
struct Choice {
    std::mutex mutex;
    bool desktopWanted = false;
    Place place = Place::undecided;
    std::set<std::string> movedHomes;  // homes whose file moved into the secret service
    std::set<std::string> stuckHomes;  // homes whose file could not move: they keep it
};

Choice& choice()
{
    static Choice shared;
    return shared;
}

void decide(Choice& state)
{
    if (state.place != Place::undecided)
        return;
    if (!state.desktopWanted) {
        state.place = Place::file;
        return;
    }
    // connect returns a reason only when it fails; the fallback is logged once per decision.
    if (std::optional<std::string> reason = SecretServiceKeychain::connect()) {
        state.place = Place::file;
        platform::logLine("keychain: no secret service answers on the session bus (" + *reason +
            "); secrets stay in the home's Library/Keychain/keychain.plist, readable by its owner only");
        return;
    }
    state.place = Place::secretService;
    platform::logLine("keychain: secrets are kept in the desktop's secret service");
}

// Moves the home's file into the secret service, once; false when the home keeps its
// file (an item could not move, so nothing is lost).
bool moveFileOnce(Choice& state, const std::string& home)
{
    // A stuck home is not retried until useDesktopSecretService clears the records, and its file
    // stays the one in use.
    if (state.movedHomes.contains(home))
        return true;
    if (state.stuckHomes.contains(home))
        return false;
    // Items are copied one at a time, so a failure partway leaves the earlier ones in the service
    // as well, while the file remains the one read.
    for (const KeychainItem& item : KeychainFile::items())
        if (!SecretServiceKeychain::save(home, item)) {
            platform::logLine("keychain: the home's items cannot move into the secret service; they stay in its file");
            state.stuckHomes.insert(home);
            return false;
        }
    // The home counts as moved even when the file cannot be removed, so from then on its items are
    // read from the service.
    if (!KeychainFile::erase())
        platform::logLine("keychain: the moved items' file cannot be removed");
    state.movedHomes.insert(home);
    return true;
}

// The lock is held through the call: a home moves its file once, whatever thread asks.
template <class InService, class InFile>
auto withPlace(InService inService, InFile inFile)
{
    Choice& state = choice();
    // The lock spans the service or file call too, so keychain calls from different threads run
    // one at a time.
    std::lock_guard lock(state.mutex);
    decide(state);
    // Two homes never share items, however their paths were written.
    const std::string home = std::filesystem::absolute(Sandbox::home()).lexically_normal().string();
    // Both callables must return the same type, since the deduced return type has to agree across
    // both return statements.
    if (state.place == Place::secretService && moveFileOnce(state, home))
        return inService(home);
    return inFile();
}

}  // namespace

std::string Keychain::path()
{
    return KeychainFile::path();
}

void Keychain::useDesktopSecretService(bool use)
{
    Choice& state = choice();
    std::lock_guard lock(state.mutex);
    if (state.place == Place::secretService)
        SecretServiceKeychain::disconnect();
    state.desktopWanted = use;
    state.place = Place::undecided;
    state.movedHomes.clear();
    state.stuckHomes.clear();
}

bool Keychain::inSecretService()
{
    return withPlace([](const std::string&) { return true; }, [] { return false; });
}

std::optional<KeychainItem> Keychain::item(const std::string& service)
{
    return withPlace([&](const std::string& home) { return SecretServiceKeychain::item(home, service); },
        [&]() -> std::optional<KeychainItem> {
            for (auto& item : KeychainFile::items())
                if (item.service == service)
                    return item;
            return std::nullopt;
        });
}

bool Keychain::save(const KeychainItem& item)
{
    // An empty service is refused before withPlace, so it neither decides the place nor moves a
    // file.
    if (item.service.empty())
        return false;
    return withPlace([&](const std::string& home) { return SecretServiceKeychain::save(home, item); },
        [&] { return KeychainFile::save(item); });
}

bool Keychain::remove(const std::string& service)
{
    return withPlace([&](const std::string& home) { return SecretServiceKeychain::remove(home, service); },
        [&] { return KeychainFile::remove(service); });
}

std::vector<KeychainItem> Keychain::items()
{
    return withPlace(
        [](const std::string& home) {
            // A failing service read gives an empty list, the same as a home with no items.
            return SecretServiceKeychain::items(home).value_or(std::vector<KeychainItem>{});
        },
        [] { return KeychainFile::items(); });
}
