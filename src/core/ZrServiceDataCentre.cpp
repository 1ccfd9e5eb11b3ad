#include "src/core/ZrServiceDataCentre.h"

#include "src/core/WyConfig.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSJSONSerialization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ServerSetting.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/net/DefaultHeaders.h"
#include "platform/net/FormBody.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpError.h"
#include "platform/uikit/ProgressHUD.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewController.h"
#include "src/core/RequestCatalogue.h"
#include "src/core/Utilities.h"

#include <mutex>

namespace {

std::mutex& classLock()
{
    static std::mutex lock;
    return lock;
}

// The single client. The main run loop is made first so that it outlives the client,
// whose HTTP client cancels its timers on the loop when it goes.
std::shared_ptr<ZrServiceDataCentre>& singleInstance()
{
    RunLoop::main();
    static std::shared_ptr<ZrServiceDataCentre> instance;
    return instance;
}

std::string infoText(const char* key)
{
    Json value = NSBundle::mainBundle().objectForInfoDictionaryKey(key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::string describe(const NSError& error)
{
    return stringWithFormat("Error Domain=%@ Code=%ld \"%@\"", error.domain, error.code, error.localizedDescription);
}

// The error of an answer that failed; a failure the platform has no error for still gets one.
NSError failureError(const HttpResponse& response)
{
    if (std::optional<NSError> error = errorOfResponse(response))
        return *error;
    return NSError{NSURLErrorDomain, NSURLErrorUnknown, response.errorMessage, Json::object()};
}

// The answer of a 2xx response: the JSON of a non-empty UTF-8 body (nil when it is no
// JSON object or array), else the header dictionary.
ServiceAnswer answerOfResponse(const HttpResponse& response)
{
    std::optional<std::string> text = platform::utf8StringFromData(response.body);
    if (!text || text->empty())
        return ServiceAnswer::headerFields(response.headers.toJson());
    if (std::optional<Json> value = NSJSONSerialization::JSONObjectWithString(*text))
        return ServiceAnswer::body(std::move(*value));
    return ServiceAnswer::nil();
}

bool isHexDigit(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
}

// The whole-address escape, leaving each "%XX" already in the address as it is: the
// request catalogue escapes the delimiters inside a path's values, and escaping those
// escapes again would send "%2526" for a value's "&". A "%" that starts no escape is
// escaped.
std::string escapedOnce(const std::string& address)
{
    std::string out;
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i + 2 < address.size(); ++i) {
        if (address[i] != '%' || !isHexDigit(address[i + 1]) || !isHexDigit(address[i + 2]))
            continue;
        out += platform::addingPercentEscapes(std::string_view(address).substr(plainStart, i - plainStart));
        out.append(address, i, 3);
        i += 2;
        plainStart = i + 1;
    }
    out += platform::addingPercentEscapes(std::string_view(address).substr(plainStart));
    return out;
}

}  // namespace

std::shared_ptr<ZrServiceDataCentre> ZrServiceDataCentre::sharedInstance()
{
    std::lock_guard lock(classLock());
    auto& instance = singleInstance();
    if (!instance)
        instance.reset(new ZrServiceDataCentre());
    return instance;
}

std::shared_ptr<ZrServiceDataCentre> ZrServiceDataCentre::alloc()
{
    std::lock_guard lock(classLock());
    auto& instance = singleInstance();
    if (instance)
        return nullptr;
    instance.reset(new ZrServiceDataCentre());
    return instance;
}

ZrServiceDataCentre::~ZrServiceDataCentre() = default;

HttpClient& ZrServiceDataCentre::createHttpRequest()
{
    if (!httpClient_)
        httpClient_ = std::make_unique<HttpClient>();
    return *httpClient_;
}

void ZrServiceDataCentre::setCreateHttpRequest(std::unique_ptr<HttpClient> client)
{
    httpClient_ = std::move(client);
}

std::string ZrServiceDataCentre::apiBaseURL()
{
    return RequestCatalogue::apiURL(ServerSetting::serverAddress(), "");
}

std::string ZrServiceDataCentre::requestURL(const std::string& path)
{
    return escapedOnce(apiBaseURL() + path);
}

HttpHeaders ZrServiceDataCentre::clientHeaders()
{
    ClientIdentity identity;
    identity.executableName = infoText("CFBundleExecutable");
    identity.bundleIdentifier = NSBundle::mainBundle().bundleIdentifier().value_or("");
    identity.shortVersion = infoText("CFBundleShortVersionString");
    identity.bundleVersion = infoText("CFBundleVersion");
    identity.model = UIDevice::currentDevice().model();
    identity.systemVersion = UIDevice::currentDevice().systemVersion();
    identity.scale = UIScreen::mainScreen().scale();
    identity.preferredLanguages = DeviceProfile::current().preferredLanguages;
    return defaultHeaders(identity);
}

std::optional<std::string> ZrServiceDataCentre::JSONStringWithObject(const Json& object) const
{
    if (object.is_null())
        return std::nullopt;
    std::optional<std::string> text = NSJSONSerialization::stringWithJSONObject(object, true);
    if (!text || text->empty()) {
        NSLog("%s:%@", "-[ZrServiceDataCentre JSONStringWithObject:]",
            std::string("Invalid type in JSON write (the value is no JSON object or array)"));
        return std::nullopt;
    }
    return text;
}

void ZrServiceDataCentre::kvFetchRequestByDict(const std::string& path, const Json& parameters, bool showHUD,
    UIViewController* controller, int type, serviceAnswerBlock block)
{
    HttpClient& client = createHttpRequest();
    client.setDefaultHeaders(clientHeaders());

    HttpRequest request;
    request.method = "POST";
    request.timeout = timeoutInterval;
    request.maxBodyBytes = maxAnswerBytes;
    // A nil token leaves the header out; the empty token of a reset goes as an empty value.
    if (std::optional<std::string> token = WyConfig::currentConfig().token())
        request.headers.set(RequestCatalogue::kTokenHeader, *token);
    request.headers.set("Content-Type", "application/json");
    request.url = requestURL(path);

    Utilities::showNetworkActivityIndicator();

    // The overlay belongs to this request: only its own answer hides it.
    std::shared_ptr<ProgressHUD> hud;
    if (showHUD && controller) {
        if (std::shared_ptr<UIView> view = controller->view()) {
            hud = ProgressHUD::showHUDAddedTo(*view, true);
            hud->setLabelText(loadingText);
            hud->setRemoveFromSuperViewOnHide(true);
        }
    }

    // The JSON text is the one value of the form, without a field name. The form keeps
    // the "Content-Type" set above.
    if (std::optional<std::string> json = JSONStringWithObject(parameters))
        setFormBody(request, {FormField{std::nullopt, *json}});

    client.send(std::move(request), [hud, block = std::move(block), type](const HttpResponse& response) {
        if (response.success()) {
            if (hud)
                hud->hide(true);
            Utilities::hideNetworkActivityIndicator();
            ServiceAnswer answer = answerOfResponse(response);
            if (block)
                block(true, answer, type, std::string());
            return;
        }
        NSError error = failureError(response);
        NSLog("Error: %@", describe(error));
        Utilities::hideNetworkActivityIndicator();
        if (hud)
            hud->hide(true);
        if (block)
            block(false, ServiceAnswer::error(std::move(error)), type, failureMessage);
    });
}

void ZrServiceDataCentre::kvFetchRequestStop()
{
    createHttpRequest().cancelAll();
}
