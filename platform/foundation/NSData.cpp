#include "platform/foundation/NSData.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unicode/ustring.h>
#include <unistd.h>

namespace platform {

NSData dataFromString(std::string_view text)
{
    return NSData(text.begin(), text.end());
}

std::string stringFromData(const NSData& data)
{
    return std::string(data.begin(), data.end());
}

bool isValidUtf8(std::string_view text)
{
    // Most texts are ASCII, which is UTF-8 as it stands; ICU's converter is for the others
    // (and a launch of ASCII files then runs none of its code).
    if (isAscii(text))
        return true;
    // ICU refuses ill-formed UTF-8 (overlong forms, surrogates, cut sequences).
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    return status == U_BUFFER_OVERFLOW_ERROR || status == U_STRING_NOT_TERMINATED_WARNING || U_SUCCESS(status);
}

std::optional<std::string> utf8StringFromData(const NSData& data)
{
    std::string text = stringFromData(data);
    if (!isValidUtf8(text))
        return std::nullopt;
    return text;
}

std::optional<NSData> dataWithContentsOfFile(const std::string& path)
{
    // Plain reads, not streams: a folder or an unreadable file is a failure to report,
    // and a stream's read error would be an exception instead.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    const bool statted = ::fstat(fd, &info) == 0;
    if (!statted || !S_ISREG(info.st_mode)) {
        const int cause = !statted ? errno : S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = cause;  // what the caller reports: a folder where a file was expected
        return std::nullopt;
    }
    // Read straight into the data, sized by fstat and grown when the file has more (a file
    // that grew, or one of /proc's, which report no size); a byte to spare, so that the
    // read finding the end needs no growth.
    NSData data(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == data.size())
            data.resize(std::max<std::size_t>(2 * data.size(), 4096));
        const ssize_t n = ::read(fd, data.data() + filled, data.size() - filled);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        filled += static_cast<std::size_t>(n);
    }
    ::close(fd);
    data.resize(filled);
    return data;
}

bool writeDataToDescriptor(const NSData& data, int fd)
{
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool writeDataToFile(const NSData& data, const std::string& path, bool atomically)
{
    if (!atomically) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        bool ok = writeDataToDescriptor(data, fd);
        return ::close(fd) == 0 && ok;
    }
    // A temporary file (0600 from mkstemp), synced, then renamed over the target: a reader
    // sees the old bytes or the new ones, never a part. A kill in between leaves the
    // temporary, which the next start removes by its marker.
    std::string temp = path + std::string(temporaryFileMarker) + "XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = writeDataToDescriptor(data, fd) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temp.c_str());
    return false;
}

Json jsonFromData(const NSData& data)
{
    return Json::binary(data);
}

std::optional<NSData> dataFromJson(const Json& value)
{
    if (!value.is_binary())
        return std::nullopt;
    const auto& bytes = value.get_binary();
    return NSData(bytes.begin(), bytes.end());
}

}  // namespace platform
