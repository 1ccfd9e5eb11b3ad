/*
 * Builds the Accept-Language and User-Agent values from a ClientIdentity and puts them in an
 * HttpHeaders. defaultHeaders calls the two value builders. userAgentValue passes its whole string
 * through asciiTransliteration, and every call shares one ICU transform that is made on first use
 * and used under a mutex.
 */
#include "platform/net/DefaultHeaders.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>

std::string acceptLanguageValue(const std::vector<std::string>& preferredLanguages)
{
    std::string value;
    // Weights in tenths, so that no rounding error lets a seventh language in.
    for (int i = 0; i < static_cast<int>(preferredLanguages.size()); ++i) {
        // i = 0 gives 10 and i = 5 gives 5, after which the loop stops, so the sixth language is
        // the last one written.
        int tenths = 10 - i;
        char weight[16];
        // "%0.1g" keeps one significant digit, so 1.0 prints as "1" and 0.9 as "0.9".
        std::snprintf(weight, sizeof weight, "%0.1g", tenths / 10.0);
        if (!value.empty())
            value += ", ";
        value += preferredLanguages[i] + ";q=" + weight;
        if (tenths <= 5)
            break;
    }
    return value;
}

std::string asciiTransliteration(const std::string& text)
{
    // Text that is all ASCII comes back unchanged, and ICU is never touched.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return text;
    // Building the transform takes a while; one serves every call, one call at a time.
    static std::mutex mutex;
    // A function-local static is initialized once, even across threads. If creation fails it stays
    // nullptr, so every later call takes the fallback below.
    static std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(
            icu::Transliterator::createInstance("Any-Latin; Latin-ASCII; [:^ASCII:] Remove", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    if (transliterator) {
        std::lock_guard lock(mutex);
        transliterator->transliterate(unicode);
    } else {
        // Without the transform, at least keep the ASCII part.
        icu::UnicodeString ascii;
        // This walks UTF-16 code units, so accented letters and surrogate pairs are dropped rather
        // than approximated.
        for (int32_t i = 0; i < unicode.length(); ++i)
            if (unicode[i] < 0x80)
                ascii += unicode[i];
        unicode = ascii;
    }
    std::string result;
    unicode.toUTF8String(result);
    return result;
}

std::string userAgentValue(const ClientIdentity& identity)
{
    // An empty executable name falls back to the bundle identifier, and an empty short version
    // falls back to the bundle version.
    const std::string& name = identity.executableName.empty() ? identity.bundleIdentifier : identity.executableName;
    const std::string& version = identity.shortVersion.empty() ? identity.bundleVersion : identity.shortVersion;
    char scale[32];
    // A scale of 2 prints as "2.00" and 3 as "3.00".
    std::snprintf(scale, sizeof scale, "%0.2f", identity.scale);
    // The whole assembled string is transliterated, so a non-Latin name or model still yields
    // ASCII.
    return asciiTransliteration(
        name + "/" + version + " (" + identity.model + "; iOS " + identity.systemVersion + "; Scale/" + scale + ")");
}

HttpHeaders defaultHeaders(const ClientIdentity& identity)
{
    HttpHeaders headers;
    // add is enough here because the headers start empty, and this order puts Accept-Language
    // first.
    headers.add("Accept-Language", acceptLanguageValue(identity.preferredLanguages));
    headers.add("User-Agent", userAgentValue(identity));
    return headers;
}
