#pragma once
// Bytes (NSData) and the file operations on them. In a Json value bytes travel as the
// value's binary kind (Json::binary).
#include "platform/foundation/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using NSData = std::vector<std::uint8_t>;

namespace platform {

NSData dataFromString(std::string_view text);
std::string stringFromData(const NSData& data);
// The bytes as UTF-8 text, or none when they are not valid UTF-8.
std::optional<std::string> utf8StringFromData(const NSData& data);
bool isValidUtf8(std::string_view text);

// The whole file, or none when it cannot be read (missing, a folder, a read error); errno
// then says why (EISDIR for a folder).
std::optional<NSData> dataWithContentsOfFile(const std::string& path);
// Writes the file, readable by the user only (0600). Atomically: into a temporary file
// beside it ("NAME" + temporaryFileMarker + six characters), flushed to disk, then
// renamed over it, so a reader (or a crash) sees either the old or the new content.
bool writeDataToFile(const NSData& data, const std::string& path, bool atomically);
inline constexpr std::string_view temporaryFileMarker = ".moravi-tmp-";

// Writes all of `data` to an open descriptor, retrying short writes and EINTR.
bool writeDataToDescriptor(const NSData& data, int fd);

// A Json value holding bytes, and the bytes a Json value holds (none unless binary).
Json jsonFromData(const NSData& data);
std::optional<NSData> dataFromJson(const Json& value);

}  // namespace platform
