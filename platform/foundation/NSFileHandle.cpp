/*
 * Wraps one POSIX descriptor per handle, opened with close-on-exec and owned until closeFile or
 * destruction. Every operation first checks the descriptor. After closeFile sets it to -1, the
 * handle answers zero offsets, false and empty data.
 */
#include "platform/foundation/NSFileHandle.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::shared_ptr<NSFileHandle> openHandle(const std::string& path, int flags)
{
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    // A failed open gives null rather than a closed handle.
    if (fd < 0)
        return nullptr;
    return std::make_shared<NSFileHandle>(fd);
}

}  // namespace

NSFileHandle::NSFileHandle(int fd) : fd_(fd) {}

NSFileHandle::~NSFileHandle()
{
    closeFile();
}

std::shared_ptr<NSFileHandle> NSFileHandle::fileHandleForWritingAtPath(const std::string& path)
{
    return openHandle(path, O_WRONLY);
}

std::shared_ptr<NSFileHandle> NSFileHandle::fileHandleForReadingAtPath(const std::string& path)
{
    return openHandle(path, O_RDONLY);
}

std::shared_ptr<NSFileHandle> NSFileHandle::fileHandleForUpdatingAtPath(const std::string& path)
{
    return openHandle(path, O_RDWR);
}

std::uint64_t NSFileHandle::seekToEndOfFile()
{
    if (fd_ < 0)
        return 0;
    off_t end = ::lseek(fd_, 0, SEEK_END);
    // An lseek failure reads as offset 0.
    return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

void NSFileHandle::seekToFileOffset(std::uint64_t offset)
{
    if (fd_ >= 0)
        ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET);
}

std::uint64_t NSFileHandle::offsetInFile() const
{
    if (fd_ < 0)
        return 0;
    off_t at = ::lseek(fd_, 0, SEEK_CUR);
    return at < 0 ? 0 : static_cast<std::uint64_t>(at);
}

bool NSFileHandle::truncateFileAtOffset(std::uint64_t offset)
{
    if (fd_ < 0 || ::ftruncate(fd_, static_cast<off_t>(offset)) != 0)
        return false;
    // ftruncate leaves the position alone, so the handle moves to the new end itself.
    seekToFileOffset(offset);
    return true;
}

bool NSFileHandle::writeData(const NSData& data)
{
    if (fd_ < 0)
        return false;
    return platform::writeDataToDescriptor(data, fd_);
}

NSData NSFileHandle::readDataToEndOfFile()
{
    NSData data;
    if (fd_ < 0)
        return data;
    std::uint8_t buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero marks the end. A read error also ends the loop, returning the bytes read before it.
        if (n <= 0)
            break;
        data.insert(data.end(), buffer, buffer + n);
    }
    return data;
}

void NSFileHandle::synchronizeFile()
{
    if (fd_ >= 0)
        ::fsync(fd_);
}

void NSFileHandle::closeFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    // Reset to -1 so a second close, as from the destructor after closeFile, closes nothing.
    fd_ = -1;
}
