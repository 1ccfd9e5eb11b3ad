/*
 * Loads the demo's sample records. Each kind is read from "<name>.json" in the given folder and
 * must parse to a JSON array, and the first file that fails ends the whole load with a
 * std::runtime_error naming that file. The folder defaults to the installed-data lookup beside the
 * executable, and static files live in its "www" subfolder.
 */
#include "demo/DemoData.h"

#include "platform/foundation/InstalledData.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace demo {
namespace {

Json readArray(const std::filesystem::path& dir, const std::string& name)
{
    std::filesystem::path file = dir / (name + ".json");
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("demo data: cannot read " + file.string());
    // Parsing runs without exceptions (no callback, `false`), so malformed text comes back as a
    // discarded value and is reported with the file's path rather than the parser's own message.
    Json records = Json::parse(in, nullptr, false);
    if (records.is_discarded())
        throw std::runtime_error("demo data: " + file.string() + " is not JSON");
    if (!records.is_array())
        throw std::runtime_error("demo data: " + file.string() + " does not hold an array");
    return records;
}

}  // namespace

std::string defaultDataDir()
{
    return platform::installedDataFolder(platform::executableFolder(), "demo-data", MORAVI_DEMO_DATA_DIR);
}

std::string staticDir(const std::string& dataDir)
{
    return (std::filesystem::path(dataDir) / "www").string();
}

DemoData loadDemoData(const std::string& dataDir)
{
    std::filesystem::path dir(dataDir);
    DemoData data;
    // The files are read in this fixed order, and a throw on one leaves the later ones unread.
    data.cities = readArray(dir, "cities");
    data.products = readArray(dir, "products");
    data.posters = readArray(dir, "posters");
    data.consts = readArray(dir, "consts");
    data.vendors = readArray(dir, "vendors");
    data.prizes = readArray(dir, "prizes");
    data.users = readArray(dir, "users");
    data.userInfos = readArray(dir, "userInfos");
    data.messages = readArray(dir, "messages");
    return data;
}

}  // namespace demo
