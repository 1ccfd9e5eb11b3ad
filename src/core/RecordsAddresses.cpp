/*
 * Builds the server's addresses from RequestCatalogue with the address ServerSetting gives at each
 * call, and turns request codes into filled paths, logging and answering with the empty text when
 * a code has no row or its "%d" values are refused.
 */
#include "src/core/RecordsAddresses.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/ServerSetting.h"
#include "platform/foundation/URLEscaping.h"

namespace Records {

std::string imageBaseURL()
{
    // The empty relative path leaves the base alone, with no trailing "/".
    return RequestCatalogue::imageURL(ServerSetting::serverAddress(), "");
}

std::string imageURL(const std::string& relativePath)
{
    return RequestCatalogue::imageURL(ServerSetting::serverAddress(), relativePath);
}

std::optional<NSURL> decodedURL(const std::string& address)
{
    // The decoded address is tried first, and the address as received is the fallback when
    // decoding fails or its result is no URL.
    if (auto decoded = platform::replacingPercentEscapes(address))
        if (auto url = NSURL::URLWithString(*decoded))
            return url;
    return NSURL::URLWithString(address);
}

std::string licensePageURL()
{
    return RequestCatalogue::pageURL(ServerSetting::serverAddress(), RequestCatalogue::kLicensePage);
}

std::string noticePageURL()
{
    return RequestCatalogue::pageURL(ServerSetting::serverAddress(), RequestCatalogue::kNoticePage);
}

std::string requestPath(RequestCode code, const std::vector<Json>& values)
{
    const RequestSpec* spec = RequestCatalogue::find(code);
    if (!spec) {
        NSLog("Records: no request has the code %d", static_cast<int>(code));
        return {};
    }
    auto path = RequestCatalogue::fillPath(spec->path, values);
    if (!path) {
        NSLog("Records: request %s takes an integer that its values do not give", spec->name.c_str());
        return {};
    }
    return *path;
}

bool requestShowsOverlay(RequestCode code)
{
    const RequestSpec* spec = RequestCatalogue::find(code);
    return spec && spec->showsOverlay;
}

std::string usablePrizesPath(bool loggedIn, const std::string& imei)
{
    const RequestSpec* spec = RequestCatalogue::find(kRequestUsablePrizes);
    if (!spec)
        return {};
    // Logged in, the path has no placeholders; otherwise the device path takes the IMEI, and a
    // path that cannot be filled becomes the empty text.
    return loggedIn ? spec->path : RequestCatalogue::fillPath(spec->devicePath, {imei}).value_or("");
}

RequestCode unusablePrizesCode(bool loggedIn)
{
    return loggedIn ? kRequestUnusablePrizesByAccount : kRequestUnusablePrizesByDevice;
}

std::string unusablePrizesPath(bool loggedIn, const std::string& imei)
{
    // Both go through requestPath, so a missing row is logged there.
    return loggedIn ? requestPath(kRequestUnusablePrizesByAccount)
                    : requestPath(kRequestUnusablePrizesByDevice, {imei});
}

}  // namespace Records
