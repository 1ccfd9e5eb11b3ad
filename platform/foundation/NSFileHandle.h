#pragma once
// An open file (NSFileHandle): writing at a position, seeking, truncating, reading.
// A closed handle ignores writes and answers empty reads.
#include "platform/foundation/NSData.h"

#include <cstdint>
#include <memory>
#include <string>

class NSFileHandle {
public:
    // An existing file opened for writing at its start; null when the file does not exist
    // or cannot be opened (the handle never creates the file).
    static std::shared_ptr<NSFileHandle> fileHandleForWritingAtPath(const std::string& path);
    static std::shared_ptr<NSFileHandle> fileHandleForReadingAtPath(const std::string& path);
    static std::shared_ptr<NSFileHandle> fileHandleForUpdatingAtPath(const std::string& path);

    ~NSFileHandle();
    NSFileHandle(const NSFileHandle&) = delete;
    NSFileHandle& operator=(const NSFileHandle&) = delete;

    // Moves to the end; returns the new offset (the file's length).
    std::uint64_t seekToEndOfFile();
    void seekToFileOffset(std::uint64_t offset);
    std::uint64_t offsetInFile() const;
    // Cuts (or extends) the file to `offset` bytes and moves there.
    bool truncateFileAtOffset(std::uint64_t offset);
    bool writeData(const NSData& data);
    NSData readDataToEndOfFile();
    void synchronizeFile();
    void closeFile();
    bool isOpen() const { return fd_ >= 0; }

    explicit NSFileHandle(int fd);

private:
    int fd_;
};
