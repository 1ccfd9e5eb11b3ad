#pragma once
// What the device is: screen, system, locale. One profile is current at a time;
// the host picks it with --device, tests switch it.
#include <string>
#include <vector>

struct DeviceProfile {
    std::string name;  // "iphone6", "iphone4s", "iphone6plus"
    double widthPoints = 375;
    double heightPoints = 667;
    double scale = 2;
    double modeWidthPixels = 750;  // the main screen's current mode
    double modeHeightPixels = 1334;
    std::string systemName = "iPhone OS";
    std::string systemVersion = "8.4";
    std::string model = "iPhone";
    std::string machine = "iPhone7,2";  // "hw.machine"
    std::string localeIdentifier = "zh_CN";
    std::string timeZone = "Asia/Shanghai";
    std::vector<std::string> preferredLanguages{"zh-Hans", "en"};
    double keyboardHeight = 216;

    static DeviceProfile iphone6();
    static DeviceProfile iphone4s();
    static DeviceProfile iphone6plus();
    // The profile of that name, or none.
    static const DeviceProfile* named(const std::string& name);

    static const DeviceProfile& current();
    static void setCurrent(const DeviceProfile& profile);
};
