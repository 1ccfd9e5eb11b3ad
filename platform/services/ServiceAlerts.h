#pragma once
// Alerts that the outside libraries show on their own (the sharing facility when the device
// cannot send text messages, the push client for a notification arriving in the foreground).
// Each is recorded; the application object installs a presenter that puts it on screen.
#include <functional>
#include <string>
#include <vector>

struct ServiceAlert {
    std::string source;  // "sms", "push"
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

class ServiceAlerts {
public:
    static void setPresenter(std::function<void(const ServiceAlert&)> presenter);
    static void show(const ServiceAlert& alert);
    static const std::vector<ServiceAlert>& shown();
};
