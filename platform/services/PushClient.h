#pragma once
// The push-notification client: started with the push key and the launch options, it keeps
// the device's tags, registers for notifications (with settings or by types), takes the
// device token and the incoming notifications. What users see of it: the icon badge goes to
// 0 whenever the application becomes active, and a notification arriving while the
// application is active shows an alert titled "Notification" with its text and "OK".
#include "platform/foundation/Json.h"
#include "platform/foundation/NSData.h"
#include "platform/uikit/UIUserNotificationSettings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum PushResultCode {
    PushResultSuccess = 0,
    PushResultNotStarted = 1,  // no key given yet
    PushResultInvalidTag = 2,  // an empty tag, or one longer than 40 bytes
};

// Everything asked of the client, for tests and the host.
struct PushClientRecord {
    bool started = false;
    std::string appKey;
    Json launchOptions;
    std::vector<std::string> tags;                      // the device's tags now, in the order given
    std::vector<std::vector<std::string>> tagRequests;  // every setTags call, in order
    int tagQueries = 0;
    std::optional<UIUserNotificationSettings> settings;  // registration with settings
    std::optional<unsigned> types;                       // registration by types
    bool logOn = false;
    NSData deviceToken;
    std::vector<Json> notifications;  // payloads received, in order
};

class PushClient {
public:
    using TagsCompletion = std::function<void(int resultCode, const std::vector<std::string>& tags)>;

    static void startWithAppKey(const std::string& appKey, const Json& launchOptions);
    // Replaces the device's tags (duplicates after the first dropped); the completion runs
    // on the main run loop.
    static void setTags(const std::vector<std::string>& tags, TagsCompletion completion);
    static void getAllTags(TagsCompletion completion);

    static void registerUserNotificationSettings(const UIUserNotificationSettings& settings);
    static void registerForRemoteNotificationTypes(unsigned types);
    static void setLogOn(bool on);
    static void registerDeviceToken(const NSData& deviceToken);
    static void handleRemoteNotification(const Json& payload);
    // Called on activation (the client also observes UIApplicationDidBecomeActiveNotification).
    static void applicationDidBecomeActive();

    static const PushClientRecord& record();
};
