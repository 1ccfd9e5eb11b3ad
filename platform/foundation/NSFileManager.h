#pragma once
// File-system operations as the platform's file manager offers them. Failures answer
// false (or none) and, when asked, describe themselves in an NSError; nothing throws.
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class NSFileManager {
public:
    static NSFileManager& defaultManager();

    bool fileExistsAtPath(const std::string& path, bool* isDirectory = nullptr) const;
    // Removes a file, or a directory with everything in it.
    bool removeItemAtPath(const std::string& path, NSError* error = nullptr);
    // Without intermediates the parent must exist and the directory must not.
    bool createDirectoryAtPath(const std::string& path, bool withIntermediateDirectories, NSError* error = nullptr);
    // The names in a directory (not "." or ".."), sorted; none when it cannot be listed.
    std::optional<std::vector<std::string>> contentsOfDirectoryAtPath(
        const std::string& path, NSError* error = nullptr) const;
    // Copies a file or a directory tree; fails when something exists at the destination.
    bool copyItemAtPath(const std::string& source, const std::string& destination, NSError* error = nullptr);
    // Moves (renames) an item; fails when something exists at the destination.
    bool moveItemAtPath(const std::string& source, const std::string& destination, NSError* error = nullptr);
    // Writes a file (replacing one there); false when it cannot.
    bool createFileAtPath(const std::string& path, const NSData& contents);
    std::optional<NSData> contentsAtPath(const std::string& path) const;
    // The size in bytes of a file; none when there is none.
    std::optional<std::uint64_t> fileSizeAtPath(const std::string& path) const;
};
