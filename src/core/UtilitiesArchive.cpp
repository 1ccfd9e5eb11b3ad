// Utilities: unpacking the archive "vexal.zip" (the database and its images) with minizip.
#include "src/core/Utilities.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSFileManager.h"
#include "platform/foundation/Sandbox.h"

#include <unzip.h>

#include <array>
#include <filesystem>

namespace {

// An entry name that stays inside the target directory: relative, with no ".." part.
bool isSafeEntryName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\') {
        return false;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) {
            end = name.size();
        }
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<NSData> readCurrentEntry(unzFile archive)
{
    if (unzOpenCurrentFile(archive) != UNZ_OK) {
        return std::nullopt;
    }
    NSData bytes;
    std::array<std::uint8_t, 64 * 1024> buffer{};
    int read = 0;
    while ((read = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + read);
    }
    bool complete = read == 0 && unzCloseCurrentFile(archive) == UNZ_OK;
    if (read < 0) {
        unzCloseCurrentFile(archive);
    }
    return complete ? std::optional<NSData>(std::move(bytes)) : std::nullopt;
}

void extractCurrentEntry(unzFile archive, const std::string& target)
{
    std::array<char, 4096> nameBuffer{};
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, nameBuffer.data(), static_cast<uLong>(nameBuffer.size()), nullptr, 0,
            nullptr, 0) != UNZ_OK) {
        return;
    }
    std::string name(nameBuffer.data());
    if (!isSafeEntryName(name)) {
        NSLog("archive: entry %@ refused: it would land outside the target", name);
        return;
    }
    std::string path = target + "/" + name;
    auto& manager = NSFileManager::defaultManager();
    if (name.back() == '/') {
        manager.createDirectoryAtPath(path, true);
        return;
    }
    manager.createDirectoryAtPath(std::filesystem::path(path).parent_path().string(), true);
    auto bytes = readCurrentEntry(archive);
    if (!bytes || !platform::writeDataToFile(*bytes, path, true)) {
        NSLog("archive: entry %@ cannot be extracted", name);
    }
}

}  // namespace

bool Utilities::decompressionFileTo(const std::string& target, const std::string& sourcepath)
{
    if (!NSFileManager::defaultManager().fileExistsAtPath(sourcepath)) {
        return false;
    }
    unzFile archive = unzOpen64(sourcepath.c_str());
    if (!archive) {
        NSLog("archive: cannot open %@", sourcepath);
        return false;
    }
    NSFileManager::defaultManager().createDirectoryAtPath(target, true);
    for (int rc = unzGoToFirstFile(archive); rc == UNZ_OK; rc = unzGoToNextFile(archive)) {
        extractCurrentEntry(archive, target);
    }
    unzClose(archive);
    return true;
}

bool Utilities::decompressionDBAndImage(bool fromBundle)
{
    std::string source = fromBundle ? bundlePath("vexal.zip") : Sandbox::temporary() + "vexal.zip";
    return decompressionFileTo(Sandbox::documents(), source);
}
