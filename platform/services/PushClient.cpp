/*
 * Simulates the push client by keeping everything asked of it in one record in the shared service
 * state and logging each call through OutsideApps::record. Starting stores the key and launch
 * options, subscribes once to activation so the badge is cleared, and keeps a launch notification
 * as a received one. Tag calls answer through a completion posted to the main run loop, and
 * registration calls pass on to the shared UIApplication. An incoming notification becomes an
 * alert when the application is active, or a badge number otherwise.
 */
#include "platform/services/PushClient.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/ServiceAlerts.h"
#include "platform/services/ServiceState.h"
#include "platform/uikit/UIApplication.h"

#include <algorithm>

namespace {

// Measured with size(), so in bytes rather than characters: a tag in a multi-byte encoding reaches
// the limit sooner.
constexpr std::size_t maxTagBytes = 40;

struct PushState {
    PushClientRecord record;
    // Kept once set, so starting again adds no second activation observer.
    std::shared_ptr<void> activeObservation;
};

PushState& pushState()
{
    return platform::serviceState<PushState>();
}

void completeTags(const PushClient::TagsCompletion& completion, int code, std::vector<std::string> tags)
{
    // No completion means nothing is posted; the tags are moved into the posted call, so the
    // completion still gets them after the caller's vector is gone.
    if (completion)
        RunLoop::main().post([completion, code, tags = std::move(tags)] { completion(code, tags); });
}

// The text an alert shows: "aps"/"alert" as text, or its "body".
std::string alertText(const Json& payload)
{
    if (!payload.is_object() || !payload.contains("aps") || !payload["aps"].is_object())
        return {};
    // A missing "alert" yields a null value, which is neither text nor object, so the text is
    // empty.
    const Json& alert = payload["aps"].value("alert", Json());
    if (alert.is_string())
        return alert.get<std::string>();
    if (alert.is_object() && alert.contains("body") && alert["body"].is_string())
        return alert["body"].get<std::string>();
    return {};
}

Json describeSettings(const UIUserNotificationSettings& settings)
{
    Json categories = Json::array();
    auto actions = [](const std::vector<UIUserNotificationAction>& list) {
        Json out = Json::array();
        for (const auto& action : list)
            out.push_back({{"identifier", action.identifier}, {"title", action.title}});
        return out;
    };
    for (const auto& category : settings.categories)
        categories.push_back({{"identifier", category.identifier}, {"defaultActions", actions(category.defaultActions)},
            {"minimalActions", actions(category.minimalActions)}});
    // Gives {"types": T, "categories": [{"identifier", "defaultActions", "minimalActions"}, ...]},
    // each action list holding identifier and title pairs.
    return {{"types", settings.types}, {"categories", categories}};
}

}  // namespace

void PushClient::startWithAppKey(const std::string& appKey, const Json& launchOptions)
{
    auto& s = pushState();
    // An empty key is stored but leaves the client not started, so tag calls then answer
    // PushResultNotStarted.
    s.record.started = !appKey.empty();
    s.record.appKey = appKey;
    s.record.launchOptions = launchOptions;
    OutsideApps::record("push", "start", {{"hasAppKey", !appKey.empty()}, {"launchOptions", launchOptions}});
    if (!s.activeObservation)
        s.activeObservation = NSNotificationCenter::defaultCenter().addObserverForName(
            "UIApplicationDidBecomeActiveNotification", [](const NSNotification&) { applicationDidBecomeActive(); });
    // Launched by tapping a notification: it is handled like one received.
    if (launchOptions.is_object() && launchOptions.contains("UIApplicationLaunchOptionsRemoteNotificationKey"))
        s.record.notifications.push_back(launchOptions["UIApplicationLaunchOptionsRemoteNotificationKey"]);
}

void PushClient::setTags(const std::vector<std::string>& tags, TagsCompletion completion)
{
    auto& s = pushState();
    s.record.tagRequests.push_back(tags);
    OutsideApps::record("push", "setTags", {{"tags", tags}});
    // Every request lands in tagRequests before any check, so rejected ones appear there too; a
    // rejection echoes the given tags and leaves the current tags unchanged.
    if (!s.record.started)
        return completeTags(completion, PushResultNotStarted, tags);
    // One empty or over-long tag rejects the whole list.
    if (std::any_of(tags.begin(), tags.end(), [](const auto& tag) { return tag.empty() || tag.size() > maxTagBytes; }))
        return completeTags(completion, PushResultInvalidTag, tags);
    // Keeps first occurrences in their order: {"a", "b", "a"} becomes {"a", "b"}, and that reduced
    // list is both stored and passed to the completion.
    std::vector<std::string> kept;
    for (const auto& tag : tags)
        if (std::find(kept.begin(), kept.end(), tag) == kept.end())
            kept.push_back(tag);
    s.record.tags = kept;
    completeTags(completion, PushResultSuccess, kept);
}

void PushClient::getAllTags(TagsCompletion completion)
{
    auto& s = pushState();
    ++s.record.tagQueries;
    OutsideApps::record("push", "getAllTags");
    // The stored tags are passed even when not started, together with the not-started code.
    completeTags(completion, s.record.started ? PushResultSuccess : PushResultNotStarted, s.record.tags);
}

void PushClient::registerUserNotificationSettings(const UIUserNotificationSettings& settings)
{
    pushState().record.settings = settings;
    OutsideApps::record("push", "registerUserNotificationSettings", describeSettings(settings));
    auto* application = UIApplication::sharedApplication();
    // Registering settings also asks the application for remote notifications; registering by
    // types does not.
    application->registerUserNotificationSettings(settings);
    application->registerForRemoteNotifications();
}

void PushClient::registerForRemoteNotificationTypes(unsigned types)
{
    pushState().record.types = types;
    OutsideApps::record("push", "registerForRemoteNotificationTypes", {{"types", types}});
    UIApplication::sharedApplication()->registerForRemoteNotificationTypes(types);
}

void PushClient::setLogOn(bool on)
{
    pushState().record.logOn = on;
    OutsideApps::record("push", "setLogOn", {{"on", on}});
}

void PushClient::registerDeviceToken(const NSData& deviceToken)
{
    pushState().record.deviceToken = deviceToken;
    // Only the token's length goes into the call log, while the record keeps the bytes.
    OutsideApps::record("push", "registerDeviceToken", {{"bytes", deviceToken.size()}});
}

void PushClient::handleRemoteNotification(const Json& payload)
{
    pushState().record.notifications.push_back(payload);
    OutsideApps::record("push", "handleRemoteNotification", {{"payload", payload}});
    auto* application = UIApplication::sharedApplication();
    // When active, a notification without alert text shows nothing, and the badge is never
    // touched.
    if (application->applicationState() == UIApplicationState::Active) {
        std::string text = alertText(payload);
        if (!text.empty())
            ServiceAlerts::show({"push", "Notification", text, {"OK"}});
        return;
    }
    // In the background the system shows the payload's badge on the icon.
    if (payload.is_object() && payload.contains("aps") && payload["aps"].is_object()) {
        const Json& badge = payload["aps"].value("badge", Json());
        // Only an integer badge is applied; a missing or non-integer one leaves the icon as it
        // was.
        if (badge.is_number_integer())
            application->setApplicationIconBadgeNumber(badge.get<long>());
    }
}

void PushClient::applicationDidBecomeActive()
{
    UIApplication::sharedApplication()->setApplicationIconBadgeNumber(0);
}

const PushClientRecord& PushClient::record()
{
    return pushState().record;
}
