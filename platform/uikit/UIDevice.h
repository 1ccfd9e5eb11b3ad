#pragma once
// UIDevice: what the device says about itself, from the current device profile.
#include <string>

enum class UIUserInterfaceIdiom { Unspecified = -1, Phone = 0, Pad = 1 };
enum class UIDeviceOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown
};

class UIDevice {
public:
    static UIDevice& currentDevice();

    std::string name() const;   // the owner's name for the device
    std::string model() const;  // "iPhone"
    std::string localizedModel() const { return model(); }
    std::string systemName() const;     // "iPhone OS"
    std::string systemVersion() const;  // "8.4"
    UIUserInterfaceIdiom userInterfaceIdiom() const { return UIUserInterfaceIdiom::Phone; }
    // The application runs in portrait only.
    UIDeviceOrientation orientation() const { return UIDeviceOrientation::Portrait; }
    // The hardware identifier ("iPhone7,2"; sysctl "hw.machine").
    std::string machine() const;

private:
    UIDevice() = default;
};

// UI_USER_INTERFACE_IDIOM()
inline UIUserInterfaceIdiom UI_USER_INTERFACE_IDIOM()
{
    return UIDevice::currentDevice().userInterfaceIdiom();
}
