#include "platform/services/Keychain.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::vector<KeychainItem> load()
{
    std::vector<KeychainItem> items;
    auto store = platform::dictionaryWithContentsOfFile(Keychain::path());
    if (!store) {
        if (std::filesystem::exists(Keychain::path()))
            platform::logLine("keychain: the store cannot be read; it is taken as empty");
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

bool writeAll(int fd, const NSData& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A temporary file made 0600 by mkstemp, synced, then renamed over the store: a reader
// sees the old items or the new ones, never a part, and never with wider permissions.
bool store(const std::vector<KeychainItem>& items)
{
    Json list = Json::array();
    for (const auto& item : items)
        list.push_back(
            {{"service", item.service}, {"account", item.account}, {"data", platform::jsonFromData(item.data)}});
    auto bytes = platform::dataFromPropertyList(Json{{"items", list}}, platform::PropertyListFormat::binary);
    if (!bytes)
        return false;

    const std::filesystem::path path = Keychain::path();
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    ::chmod(path.parent_path().c_str(), 0700);
    std::string temp = path.string() + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, *bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temp.c_str());
    return false;
}

}  // namespace

std::string Keychain::path()
{
    return Sandbox::library() + "/Keychain/keychain.plist";
}

std::optional<KeychainItem> Keychain::item(const std::string& service)
{
    for (auto& item : load())
        if (item.service == service)
            return item;
    return std::nullopt;
}

bool Keychain::save(const KeychainItem& item)
{
    if (item.service.empty())
        return false;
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

bool Keychain::remove(const std::string& service)
{
    auto items = load();
    auto before = items.size();
    std::erase_if(items, [&](const KeychainItem& item) { return item.service == service; });
    return items.size() != before && store(items);
}

std::vector<KeychainItem> Keychain::items()
{
    return load();
}
