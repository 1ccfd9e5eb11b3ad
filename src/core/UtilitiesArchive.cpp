// Utilities: unpacking the archive "vexal.zip" (the database and its images) with minizip.
// The archive is not trusted: names are bounded and kept inside the target, each entry is
// streamed to a temporary file and renamed only when whole and checked, and the unpacked
// size is bounded in total and against each entry's compressed size.
#include "src/core/Utilities.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSFileHandle.h"
#include "platform/foundation/NSFileManager.h"
#include "platform/foundation/Sandbox.h"

#include <unzip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// Far above what the bundled archive holds; reaching one means a hostile or broken file.
constexpr std::size_t maxEntryNameBytes = 1024;
constexpr std::uint64_t maxUnpackedBytes = std::uint64_t{256} << 20;  // all entries together
// Bytes an entry may unpack to per compressed byte read, once past its first mebibyte
// (small files of zeros legitimately shrink far more).
constexpr std::uint64_t maxExpansionRatio = 100;
constexpr std::uint64_t ratioFreeBytes = std::uint64_t{1} << 20;
constexpr std::size_t chunkBytes = 64 * 1024;

// The end record: its signature, fixed size and the offset of its comment's length.
constexpr std::string_view endRecordSignature = "PK\x05\x06";
constexpr std::size_t endRecordBytes = 22;
constexpr std::size_t endRecordCommentLengthAt = 20;

// Whether the file ends with a whole end record (minizip reads a cut one as valid).
bool hasCompleteEndRecord(const std::string& path)
{
    auto file = NSFileHandle::fileHandleForReadingAtPath(path);
    if (!file) {
        return false;
    }
    std::uint64_t size = file->seekToEndOfFile();
    file->seekToFileOffset(size - std::min<std::uint64_t>(size, endRecordBytes + 0xFFFF));
    NSData tail = file->readDataToEndOfFile();
    std::string_view bytes(reinterpret_cast<const char*>(tail.data()), tail.size());
    for (std::size_t at = bytes.rfind(endRecordSignature); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : bytes.rfind(endRecordSignature, at - 1)) {
        if (at + endRecordBytes <= bytes.size()) {
            std::size_t comment =
                tail[at + endRecordCommentLengthAt] | std::size_t{tail[at + endRecordCommentLengthAt + 1]} << 8;
            if (at + endRecordBytes + comment == bytes.size()) {
                return true;
            }
        }
    }
    return false;
}

// An entry name that stays inside the target directory: relative, with no ".." part.
bool isSafeEntryName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find('\0') != std::string::npos) {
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

// The current entry's name, read with a buffer of its own length; none when unreadable.
std::optional<std::string> currentEntryName(unzFile archive, const unz_file_info64& info)
{
    // One byte more than the name, for the terminator minizip adds when it fits.
    std::string buffer(info.size_filename + 1, '\0');
    if (unzGetCurrentFileInfo64(
            archive, nullptr, buffer.data(), static_cast<uLong>(buffer.size()), nullptr, 0, nullptr, 0) != UNZ_OK) {
        return std::nullopt;
    }
    buffer.resize(info.size_filename);
    return buffer;
}

// Copies the current entry to `fd` in chunks, counting against the limits; the reason it
// failed, or none when the entry is whole and its checksum matches.
std::optional<std::string> copyCurrentEntry(
    unzFile archive, const unz_file_info64& info, int fd, std::uint64_t& unpacked)
{
    if (unzOpenCurrentFile(archive) != UNZ_OK) {
        return "it cannot be opened";
    }
    const ZPOS64_T start = unzGetCurrentFileZStreamPos64(archive);
    std::uint64_t written = 0;
    std::optional<std::string> failure;
    NSData chunk;
    while (!failure) {
        chunk.resize(chunkBytes);
        int read = unzReadCurrentFile(archive, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (read <= 0) {
            failure = read < 0 ? std::optional<std::string>("its data is damaged") : std::nullopt;
            break;
        }
        written += static_cast<std::uint64_t>(read);
        unpacked += static_cast<std::uint64_t>(read);
        std::uint64_t consumed = unzGetCurrentFileZStreamPos64(archive) - start;
        chunk.resize(static_cast<std::size_t>(read));
        if (unpacked > maxUnpackedBytes) {
            failure = stringWithFormat("the archive unpacks to more than %@ bytes", maxUnpackedBytes);
        } else if (written > ratioFreeBytes && written > maxExpansionRatio * consumed) {
            failure = stringWithFormat("it expands more than %@ times", maxExpansionRatio);
        } else if (!platform::writeDataToDescriptor(chunk, fd)) {
            failure = "it cannot be written";
        }
    }
    int closed = unzCloseCurrentFile(archive);
    if (failure) {
        return failure;
    }
    if (closed != UNZ_OK) {
        return closed == UNZ_CRCERROR ? "its checksum does not match" : "its data is damaged";
    }
    if (written != info.uncompressed_size) {
        return stringWithFormat("it holds %@ bytes where %@ are declared", written, info.uncompressed_size);
    }
    return std::nullopt;
}

// Streams the current entry into a temporary file beside `path`, renamed over it when
// whole; nothing is left behind otherwise. The reason it failed, or none.
std::optional<std::string> writeCurrentEntry(
    unzFile archive, const unz_file_info64& info, const std::string& path, std::uint64_t& unpacked)
{
    std::string temporary = path + std::string(platform::temporaryFileMarker) + "XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return "it cannot be written";
    }
    auto failure = copyCurrentEntry(archive, info, fd, unpacked);
    bool synced = ::fsync(fd) == 0;
    bool closed = ::close(fd) == 0;
    if (!failure && !(synced && closed && std::rename(temporary.c_str(), path.c_str()) == 0)) {
        failure = "it cannot be written";
    }
    if (failure) {
        ::unlink(temporary.c_str());
    }
    return failure;
}

// Extracts the current entry. Entries with unacceptable names are skipped with a message;
// false (the unpacking fails) when the archive is damaged, an entry cannot be written
// whole or a limit is passed.
bool extractCurrentEntry(unzFile archive, const std::string& target, std::uint64_t& unpacked)
{
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        NSLog("archive: an entry's header is damaged");
        return false;
    }
    if (info.size_filename > maxEntryNameBytes) {
        NSLog("archive: an entry with a name of %@ bytes refused (at most %@)", info.size_filename, maxEntryNameBytes);
        return true;
    }
    auto name = currentEntryName(archive, info);
    if (!name) {
        NSLog("archive: an entry's name cannot be read");
        return false;
    }
    if (!isSafeEntryName(*name)) {
        NSLog("archive: entry %@ refused: it would land outside the target", *name);
        return true;
    }
    std::string path = target + "/" + *name;
    auto& manager = NSFileManager::defaultManager();
    if (name->back() == '/') {
        manager.createDirectoryAtPath(path, true);
        return true;
    }
    // Refused before anything is written when its declared size alone passes the limit.
    if (info.uncompressed_size > maxUnpackedBytes - std::min(unpacked, maxUnpackedBytes)) {
        NSLog("archive: entry %@ refused: its %@ bytes pass the limit of %@ for the archive", *name,
            info.uncompressed_size, maxUnpackedBytes);
        return false;
    }
    manager.createDirectoryAtPath(std::filesystem::path(path).parent_path().string(), true);
    if (auto failure = writeCurrentEntry(archive, info, path, unpacked)) {
        NSLog("archive: entry %@ cannot be extracted: %@", *name, *failure);
        return false;
    }
    return true;
}

}  // namespace

bool Utilities::decompressionFileTo(const std::string& target, const std::string& sourcepath)
{
    if (!NSFileManager::defaultManager().fileExistsAtPath(sourcepath)) {
        return false;
    }
    if (!hasCompleteEndRecord(sourcepath)) {
        NSLog("archive: %@ is truncated or not an archive", sourcepath);
        return false;
    }
    unzFile archive = unzOpen64(sourcepath.c_str());
    if (!archive) {
        NSLog("archive: cannot open %@", sourcepath);
        return false;
    }
    NSFileManager::defaultManager().createDirectoryAtPath(target, true);
    std::uint64_t unpacked = 0;
    bool extracted = true;
    int rc = unzGoToFirstFile(archive);
    while (rc == UNZ_OK && extracted) {
        extracted = extractCurrentEntry(archive, target, unpacked);
        rc = unzGoToNextFile(archive);
    }
    if (extracted && rc != UNZ_END_OF_LIST_OF_FILE) {
        NSLog("archive: the directory of %@ is damaged", sourcepath);
        extracted = false;
    }
    unzClose(archive);
    return extracted;
}

bool Utilities::decompressionDBAndImage(bool fromBundle)
{
    std::string source = fromBundle ? bundlePath("vexal.zip") : Sandbox::temporary() + "vexal.zip";
    return decompressionFileTo(Sandbox::documents(), source);
}
