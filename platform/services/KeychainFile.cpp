/*
 * Keeps keychain items in one binary property list: every save or remove reads the whole file,
 * edits the list in memory and writes it back whole. Each read first deletes stores set aside by
 * earlier runs. It also removes a store that exists but cannot be read, so the items then start
 * empty.
 */
#include "platform/services/KeychainFile.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"

#include <filesystem>

namespace {

// Earlier versions set an unreadable store aside as "keychain.plist.corrupt" (or
// "...corrupt-N"), its secrets in it; nothing can read them, so none is kept.
void removeSetAsideStores()
{
    const std::filesystem::path store = KeychainFile::path();
    const std::string prefix = store.filename().string() + ".corrupt";
    std::error_code error;
    // Any error opening or advancing the folder ends the sweep quietly, and a missing folder finds
    // nothing.
    std::filesystem::directory_iterator folder(store.parent_path(), error);
    for (; !error && folder != std::filesystem::directory_iterator(); folder.increment(error)) {
        if (!folder->path().filename().string().starts_with(prefix))
            continue;
        std::error_code removed;
        if (std::filesystem::remove(folder->path(), removed))
            platform::logLine(
                "keychain: removed " + folder->path().string() + ", an unreadable store an earlier run had set aside");
    }
}

std::vector<KeychainItem> load()
{
    removeSetAsideStores();
    std::vector<KeychainItem> items;
    auto store = platform::dictionaryWithContentsOfFile(KeychainFile::path());
    if (!store) {
        std::error_code error;
        // symlink_status also sees a dangling link, while a path that does not exist at all is
        // simply an empty keychain, with no log.
        if (std::filesystem::exists(std::filesystem::symlink_status(KeychainFile::path(), error))) {
            // Secrets kept where nothing can read them only wait to be found: the store
            // goes, and the person signs in again.
            std::filesystem::remove(KeychainFile::path(), error);
            platform::logLine(error
                    ? "keychain: the store cannot be read nor removed (" + error.message() + "); it is taken as empty"
                    : "keychain: the store cannot be read; removed it, with whatever secrets "
                      "it held, and started empty");
        }
        return items;
    }
    auto list = store->find("items");
    if (list == store->end() || !list->is_array())
        return items;
    for (const auto& entry : *list) {
        // Entries without a string service are skipped; a missing account stays empty, and data
        // that cannot be read becomes empty data.
        if (!entry.is_object() || !entry.contains("service") || !entry["service"].is_string())
            continue;
        KeychainItem item;
        item.service = entry["service"].get<std::string>();
        if (entry.contains("account") && entry["account"].is_string())
            item.account = entry["account"].get<std::string>();
        if (entry.contains("data"))
            item.data = platform::dataFromJson(entry["data"]).value_or(NSData{});
        items.push_back(std::move(item));
    }
    return items;
}

bool store(const std::vector<KeychainItem>& items)
{
    Json list = Json::array();
    for (const auto& item : items)
        list.push_back(
            {{"service", item.service}, {"account", item.account}, {"data", platform::jsonFromData(item.data)}});
    auto bytes = platform::dataFromPropertyList(Json{{"items", list}}, platform::PropertyListFormat::binary);
    if (!bytes)
        return false;
    const std::filesystem::path path = KeychainFile::path();
    try {
        // The folder must exist before the write, and a failure to create it is reported as a
        // failed save rather than an exception.
        Sandbox::createPrivateFolder(path.parent_path().string());
    } catch (const std::filesystem::filesystem_error&) {
        return false;
    }
    // Atomic and 0600: a reader sees the old items or the new ones, never a part.
    return platform::writeDataToFile(*bytes, path.string(), true);
}

}  // namespace

namespace KeychainFile {

std::string path()
{
    return Sandbox::library() + "/Keychain/keychain.plist";
}

std::vector<KeychainItem> items()
{
    return load();
}

bool save(const KeychainItem& item)
{
    auto items = load();
    bool replaced = false;
    // Every item of the service is replaced, so duplicates read from the file all take the new
    // value.
    for (auto& existing : items)
        if (existing.service == item.service) {
            existing = item;
            replaced = true;
        }
    if (!replaced)
        items.push_back(item);
    return store(items);
}

bool remove(const std::string& service)
{
    auto items = load();
    auto before = items.size();
    std::erase_if(items, [&](const KeychainItem& item) { return item.service == service; });
    // When no item matched, nothing is written and the result is false.
    return items.size() != before && store(items);
}

bool erase()
{
    std::error_code error;
    // Removing a file that is not there sets no error, so erase then reports success.
    std::filesystem::remove(path(), error);
    return !error;
}

}  // namespace KeychainFile
