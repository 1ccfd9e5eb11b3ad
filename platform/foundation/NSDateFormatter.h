#pragma once
// Formatting and reading dates with a pattern ("yyyy年MM月dd日", "yyyy-MM-dd hh:mm:ss",
// "HH:mm" ...) in ICU's pattern language, with a locale and a time zone that default to
// the current device profile's and can be set per formatter.
#include "platform/foundation/NSDate.h"

#include <memory>
#include <optional>
#include <string>

class NSDateFormatter {
public:
    NSDateFormatter();
    explicit NSDateFormatter(std::string format);
    ~NSDateFormatter();
    NSDateFormatter(const NSDateFormatter& other);
    NSDateFormatter& operator=(const NSDateFormatter& other);

    void setDateFormat(std::string format);
    const std::string& dateFormat() const { return format_; }
    void setLocaleIdentifier(std::string locale);  // "zh_CN", "en_US_POSIX"
    const std::string& localeIdentifier() const { return locale_; }
    void setTimeZone(std::string timeZone);  // "Asia/Shanghai", "UTC", "GMT+8"
    const std::string& timeZone() const { return timeZone_; }

    // The date in the pattern; the empty text when the pattern is unusable.
    std::string stringFromDate(const NSDate& date) const;
    // The date the whole text stands for; none when the text does not fit the pattern.
    std::optional<NSDate> dateFromString(const std::string& text) const;

private:
    struct Cache;
    Cache& formatter() const;

    std::string format_;
    std::string locale_;
    std::string timeZone_;
    mutable std::unique_ptr<Cache> cache_;
};
