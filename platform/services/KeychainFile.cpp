#include "platform/services/KeychainFile.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SandboxUpkeep.h"

#include <filesystem>

namespace {

std::vector<KeychainItem> load()
{
    std::vector<KeychainItem> items;
    auto store = platform::dictionaryWithContentsOfFile(KeychainFile::path());
    if (!store) {
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(KeychainFile::path(), error))) {
            platform::logLine("keychain: the store cannot be read; it is taken as empty");
            platform::setAsideUnreadableFile(KeychainFile::path());
        }
        return items;
    }
    auto list = store->find("items");
    if (list == store->end() || !list->is_array())
        return items;
    for (const auto& entry : *list) {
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
    return items.size() != before && store(items);
}

bool erase()
{
    std::error_code error;
    std::filesystem::remove(path(), error);
    return !error;
}

}  // namespace KeychainFile
