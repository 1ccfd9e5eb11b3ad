// Utilities: MD5 digests, the network type and the signed query strings. The signing
// constants and probe hosts are settings (ServiceSettings), never literals here.
#include "src/core/Utilities.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/MD5.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/services/Reachability.h"
#include "platform/services/ServiceSettings.h"
#include "platform/uikit/UIDevice.h"
#include "src/core/KeychainContext.h"
#include "src/core/Keys.h"
#include "src/core/WyConfig.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

std::string appKey()
{
    return ServiceSettings::value("signingAppKey");
}
std::string signingText()
{
    return ServiceSettings::value("signingText");
}
std::string platformWord()
{
    return ServiceSettings::value("signingPlatform");
}

// A stored time stamp (a text or a number) as a 32-bit float; 0 when absent.
float storedStamp(const std::string& key)
{
    // A missing key reads as 0; narrowed to float, a stamp of ten digits keeps only about seven of
    // them exactly.
    return static_cast<float>(NSUserDefaults::standardUserDefaults().doubleForKey(key));
}

std::string deviceIdentifier()
{
    return KeychainContext::sharedKeychainContext()->getUUID();
}

std::string configuredJxs()
{
    return WyConfig::currentConfig().jxs().value_or("");
}

}  // namespace

std::string Utilities::md5(const std::string& text)
{
    // The upper-case form is the lower-case digest with the letters a to f raised; the digits stay
    // unchanged.
    std::string digest = md5Lowercase(text);
    std::transform(digest.begin(), digest.end(), digest.begin(),
        [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return digest;
}

// E.g. a text holding a, b, a zero byte, then c and d is hashed as ab alone.
std::string Utilities::md5Lowercase(const std::string& text)
{
    // The bytes up to the first zero byte, as a C string would give them.
    return platform::md5Hex(std::string_view(text.c_str()));
}

bool Utilities::checkNetWork()
{
    // Builds a new reachability object on each call; any status other than NotReachable counts as
    // online.
    auto reachability = Reachability::reachabilityWithHostName(ServiceSettings::value("networkProbeHost"));
    return reachability->currentReachabilityStatus() != NotReachable;
}

std::string Utilities::returnNetWork()
{
    auto reachability = Reachability::reachabilityWithHostName(ServiceSettings::value("networkTypeProbeHost"));
    switch (reachability->currentReachabilityStatus()) {
    case NotReachable: return "";
    case ReachableViaWWAN: return "2G/3G";
    case ReachableViaWiFi: return "WiFi";
    }
    // A status outside the three named cases falls out of the switch and reports 2G.
    return "2G";
}

std::string Utilities::safeRequest2(const std::string& t)
{
    // Shifts the client time t by the stored difference between the two stamps: e.g. cstamp 1000,
    // clientstamp 400 and t 50 give 650.
    float stamp =
        storedStamp(DefaultsKey::cstamp) + std::strtof(t.c_str(), nullptr) - storedStamp(DefaultsKey::clientstamp);
    // %.f rounds the stamp to a whole number with no decimals; that same text goes into the
    // signature and is sent as cstamp.
    std::string c = stringWithFormat("%.f", static_cast<double>(stamp));
    // The signature covers the platform word, the app key, the signing text, the rounded stamp and
    // the raw t, joined in that order.
    std::string sign = md5(platformWord() + appKey() + signingText() + c + t);
    std::string jxs = configuredJxs();
    auto& device = UIDevice::currentDevice();
    std::string query;
    // jxs is appended only when it is configured; otherwise the two formats are the same.
    if (!jxs.empty()) {
        query =
            stringWithFormat("auth=%@&appKey=%@&cstamp=%@&sign=%@&internet=%@&sys_version=%@&screen=%@&model=%@&jxs=%@",
                "yes", appKey(), c, sign, returnNetWork(), device.systemVersion(), screenSize(), device.model(), jxs);
    } else {
        query = stringWithFormat("auth=%@&appKey=%@&cstamp=%@&sign=%@&internet=%@&sys_version=%@&screen=%@&model=%@",
            "yes", appKey(), c, sign, returnNetWork(), device.systemVersion(), screenSize(), device.model());
    }
    std::string uuid = deviceIdentifier();
    // imei is appended only when the keychain context returns a non-empty identifier.
    if (!uuid.empty()) {
        query = stringWithFormat("%@&imei=%@", query, uuid);
    }
    return query;
}

NSData Utilities::safeRequest(const NSData& body)
{
    std::string uuid = deviceIdentifier();
    std::string text = platform::stringFromData(body);
    // The signed text is the app key, the signing text and the device identifier, then everything
    // after the first jsonParam= in the body, up to its end and including any later fields.
    std::string signedText = appKey() + signingText() + uuid;
    const std::string marker = "jsonParam=";
    if (auto at = text.find(marker); at != std::string::npos) {
        signedText += text.substr(at + marker.size());
    }
    std::string sign = md5(signedText);
    std::string jxs = configuredJxs();
    auto& device = UIDevice::currentDevice();
    std::string query;
    // No time stamp is sent here, unlike safeRequest2; the one identifier fills both imei and
    // deviceid, and the query ends with &.
    if (!jxs.empty()) {
        query = stringWithFormat(
            "auth=%@&appKey=%@&md5sign=%@&internet=%@&sys_version=%@&screen=%@&model=%@&jxs=%@&imei=%@&deviceid=%@&",
            "yes", appKey(), sign, returnNetWork(), device.systemVersion(), screenSize(), device.model(), jxs, uuid,
            uuid);
    } else {
        query = stringWithFormat(
            "auth=%@&appKey=%@&md5sign=%@&internet=%@&sys_version=%@&screen=%@&model=%@&imei=%@&deviceid=%@&", "yes",
            appKey(), sign, returnNetWork(), device.systemVersion(), screenSize(), device.model(), uuid, uuid);
    }
    return platform::dataFromString(query);
}

std::optional<std::string> Utilities::getParamValueFromUrl(const std::string& url, const std::string& paramName)
{
    std::string needle = paramName;
    // E.g. paramName id becomes id=; a name that already ends in = is used as it is.
    if (needle.empty() || needle.back() != '=') {
        needle += "=";
    }
    // Takes the first occurrence anywhere in the URL text.
    auto at = url.find(needle);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    auto start = at + needle.size();
    auto end = url.find('&', start);
    // The value runs up to the next & or to the end; e.g. a=1&b=2 with parameter b gives 2.
    std::string value = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Percent escapes such as %20 are decoded before the value is returned.
    return platform::replacingPercentEscapes(value);
}
