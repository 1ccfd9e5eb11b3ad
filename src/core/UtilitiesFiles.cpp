// Utilities: local files — remembered passwords, the log-in log and cached query files.
#include "src/core/Utilities.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSFileHandle.h"
#include "platform/foundation/NSFileManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/services/Keychain.h"

namespace {

constexpr std::uint64_t kLoginLogLimit = 51201;  // bytes: past 50 KiB the log starts again
const std::string kBillCacheSuffix = "consumeQuery.plist";

std::string passwordStorePath()
{
    return Utilities::documentsPath("password.plist");
}

// Each remembered password is a keychain item of its own; the store file keeps the flags.
std::string passwordService(const std::string& phone)
{
    // Without a bundle identifier, the name falls back to a fixed prefix; the phone number keeps
    // each service name distinct.
    return NSBundle::mainBundle().bundleIdentifier().value_or("moravi") + ".password." + phone;
}

void savePassword(const std::string& phone, const std::string& pwd)
{
    Keychain::save(KeychainItem{passwordService(phone), phone, platform::dataFromString(pwd)});
}

// The store as a dictionary; a password still held in the file (written by an earlier
// version) moves to the keychain.
Json readPasswordStore()
{
    // A missing or unreadable file yields an empty object, so the first save starts a new store.
    Json store = platform::dictionaryWithContentsOfFile(passwordStorePath()).value_or(Json::object());
    // Entries are taken by reference, so the erase below changes the returned store; the file
    // itself is rewritten only by the caller.
    for (auto& [phone, entry] : store.items()) {
        if (entry.is_object() && entry.contains("pwd")) {
            // A password that is not a string is erased without being moved.
            if (entry["pwd"].is_string()) {
                savePassword(phone, entry["pwd"].get<std::string>());
            }
            entry.erase("pwd");
        }
    }
    return store;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

void Utilities::savePwdWithPhone(
    const std::optional<std::string>& phone, const std::string& pwd, bool pwdRmbFlg, bool autoFlag)
{
    if (!phone) {
        return;
    }
    // Reading first moves any old in-file passwords, those of other phones included, so the
    // rewritten file no longer holds them.
    Json store = readPasswordStore();
    savePassword(*phone, pwd);
    // Replaces the whole entry, so only the two flags are kept for this phone.
    store[*phone] = Json{{"pwdRmbFlag", pwdRmbFlg}, {"autoFlag", autoFlag}};
    // A failed write is only logged; the keychain item saved above stays in place.
    if (!platform::writePropertyListToFile(store, passwordStorePath(), true)) {
        NSLog("password store: cannot write %@", passwordStorePath());
    }
}

std::optional<Json> Utilities::readPwdWithPhone(const std::optional<std::string>& phone)
{
    if (!phone) {
        return std::nullopt;
    }
    auto store = platform::dictionaryWithContentsOfFile(passwordStorePath());
    // A missing file, an unknown phone or an entry that is not an object all give an empty
    // optional.
    if (!store || !store->contains(*phone) || !(*store)[*phone].is_object()) {
        return std::nullopt;
    }
    const Json& flags = (*store)[*phone];
    Json entry = Json::object();
    // The keychain value wins over a password still held in the file.
    if (auto item = Keychain::item(passwordService(*phone))) {
        entry["pwd"] = platform::stringFromData(item->data);
    } else if (flags.contains("pwd")) {
        entry["pwd"] = flags["pwd"];  // an entry of an earlier version, not yet moved
    }
    // Flags are copied last and skip pwd, so a password left in the file cannot replace the
    // keychain one.
    for (const auto& [key, value] : flags.items()) {
        if (key != "pwd") {
            entry[key] = value;
        }
    }
    return entry;
}

void Utilities::writeToFileLoginLog(const std::optional<std::string>& text)
{
    if (!text || text->empty()) {
        return;
    }
    std::string path = Sandbox::temporary() + "loginLogin.txt";
    auto handle = NSFileHandle::fileHandleForWritingAtPath(path);
    if (handle) {
        // seekToEndOfFile returns the current length; at 51201 bytes or more the file is cut to
        // zero length before this text is appended.
        if (handle->seekToEndOfFile() >= kLoginLogLimit) {
            handle->truncateFileAtOffset(0);
        }
    } else {
        // A missing file is created empty and then opened again; if that open fails, the text is
        // dropped after a log line.
        NSFileManager::defaultManager().createFileAtPath(path, {});
        handle = NSFileHandle::fileHandleForWritingAtPath(path);
        if (!handle) {
            NSLog("log-in log: cannot open %@", path);
            return;
        }
    }
    handle->writeData(platform::dataFromString(*text));
    handle->closeFile();
}

void Utilities::deleteBillCache()
{
    auto names = NSFileManager::defaultManager().contentsOfDirectoryAtPath(Sandbox::documents());
    if (!names) {
        return;
    }
    // Removal runs in a second pass, after the directory listing has been read in full.
    std::vector<std::string> cached;
    for (const auto& name : *names) {
        NSLog("%@", name);
        // Suffix match: any file whose name ends in the cache suffix is removed, whatever comes
        // before it.
        if (endsWith(name, kBillCacheSuffix)) {
            cached.push_back(name);
        }
    }
    for (const auto& name : cached) {
        NSFileManager::defaultManager().removeItemAtPath(documentsPath(name));
    }
}
