/*
 * Formats and parses dates through an ICU SimpleDateFormat that is built lazily from the pattern,
 * locale and time zone, then kept in a cache. Every setter and the assignment drop the cache, so
 * the next stringFromDate or dateFromString rebuilds it from the current fields. Copies never
 * share it.
 */
#include "platform/foundation/NSDateFormatter.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/IcuText.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

struct NSDateFormatter::Cache {
    std::unique_ptr<icu::SimpleDateFormat> format;  // null when the pattern is unusable
};

NSDateFormatter::NSDateFormatter()
    : locale_(DeviceProfile::current().localeIdentifier), timeZone_(DeviceProfile::current().timeZone)
{
}

NSDateFormatter::NSDateFormatter(std::string format) : NSDateFormatter()
{
    format_ = std::move(format);
}

NSDateFormatter::~NSDateFormatter() = default;

// The cache is not copied; the copy builds its own ICU formatter on first use.
NSDateFormatter::NSDateFormatter(const NSDateFormatter& other)
    : format_(other.format_), locale_(other.locale_), timeZone_(other.timeZone_)
{
}

NSDateFormatter& NSDateFormatter::operator=(const NSDateFormatter& other)
{
    format_ = other.format_;
    locale_ = other.locale_;
    timeZone_ = other.timeZone_;
    cache_.reset();
    return *this;
}

void NSDateFormatter::setDateFormat(std::string format)
{
    format_ = std::move(format);
    cache_.reset();
}

void NSDateFormatter::setLocaleIdentifier(std::string locale)
{
    locale_ = std::move(locale);
    cache_.reset();
}

void NSDateFormatter::setTimeZone(std::string timeZone)
{
    timeZone_ = std::move(timeZone);
    cache_.reset();
}

NSDateFormatter::Cache& NSDateFormatter::formatter() const
{
    if (cache_)
        return *cache_;
    // The cache is made before the build. An unusable pattern therefore leaves a cache with a null
    // format, and the build is not retried until a setter resets it.
    cache_ = std::make_unique<Cache>();
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(
        platform::toUnicode(format_), icu::Locale::createFromName(locale_.c_str()), status);
    if (U_FAILURE(status))
        return *cache_;
    // The formatter takes ownership of the created time zone.
    format->adoptTimeZone(icu::TimeZone::createTimeZone(platform::toUnicode(timeZone_)));
    // The platform reads strictly: "2016-13-45" is no date.
    format->setLenient(false);
    cache_->format = std::move(format);
    return *cache_;
}

std::string NSDateFormatter::stringFromDate(const NSDate& date) const
{
    auto& cache = formatter();
    if (!cache.format)
        return {};
    icu::UnicodeString out;
    // ICU's UDate counts milliseconds since the epoch, so 1.5 s becomes 1500.
    cache.format->format(static_cast<UDate>(date.timeIntervalSince1970() * 1000.0), out);
    return platform::toUtf8(out);
}

std::optional<NSDate> NSDateFormatter::dateFromString(const std::string& text) const
{
    auto& cache = formatter();
    if (!cache.format || text.empty())
        return std::nullopt;
    icu::UnicodeString input = platform::toUnicode(text);
    icu::ParsePosition position(0);
    UDate when = cache.format->parse(input, position);
    // The whole text must be the date.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length())
        return std::nullopt;
    return NSDate::dateWithTimeIntervalSince1970(when / 1000.0);
}
