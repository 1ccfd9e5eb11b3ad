/*
 * Plain value types that describe what an application registers for notifications: bit flags for
 * badge, sound and alert; actions; and categories that keep one action list per context. They are
 * gathered into one settings value.
 */
#pragma once
// What the application asks to show for notifications: the types (badge, sound, alert)
// and the categories of actions, handed to UIApplication::registerUserNotificationSettings.
#include <memory>
#include <string>
#include <vector>

enum UIUserNotificationType : unsigned {
    UIUserNotificationTypeNone = 0,
    // The types combine with bitwise OR, so Badge | Alert is 5.
    UIUserNotificationTypeBadge = 1 << 0,
    UIUserNotificationTypeSound = 1 << 1,
    UIUserNotificationTypeAlert = 1 << 2,
};
// The same bits for the older registration by types.
enum UIRemoteNotificationType : unsigned {
    // The values match UIUserNotificationType bit for bit, so a mask carries over by value.
    UIRemoteNotificationTypeNone = 0,
    UIRemoteNotificationTypeBadge = 1 << 0,
    UIRemoteNotificationTypeSound = 1 << 1,
    UIRemoteNotificationTypeAlert = 1 << 2,
};

enum class UIUserNotificationActivationMode { Foreground, Background };
enum class UIUserNotificationActionContext { Default, Minimal };

struct UIMutableUserNotificationAction {
    std::string identifier;
    std::string title;
    // A new action runs in the background unless set otherwise.
    UIUserNotificationActivationMode activationMode = UIUserNotificationActivationMode::Background;
    bool authenticationRequired = false;
    bool destructive = false;
};
using UIUserNotificationAction = UIMutableUserNotificationAction;

struct UIMutableUserNotificationCategory {
    std::string identifier;
    std::vector<UIUserNotificationAction> defaultActions;
    std::vector<UIUserNotificationAction> minimalActions;

    // This replaces, rather than extends, one list. Default selects defaultActions, and Minimal
    // selects minimalActions.
    void setActions(std::vector<UIUserNotificationAction> actions, UIUserNotificationActionContext context)
    {
        (context == UIUserNotificationActionContext::Default ? defaultActions : minimalActions) = std::move(actions);
    }
};
using UIUserNotificationCategory = UIMutableUserNotificationCategory;

struct UIUserNotificationSettings {
    // The mask is held as a plain unsigned, so an OR of the flags is stored without a cast.
    unsigned types = UIUserNotificationTypeNone;
    std::vector<UIUserNotificationCategory> categories;

    static UIUserNotificationSettings settingsForTypes(
        unsigned types, std::vector<UIUserNotificationCategory> categories)
    {
        // The categories are moved into the aggregate, not copied again.
        return {types, std::move(categories)};
    }
};
