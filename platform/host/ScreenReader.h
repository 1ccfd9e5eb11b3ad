#pragma once
// What a person sees on the screen: the views on it with their texts and images, the top
// screen, the shown alert and tip. The host's `screen`, `expect` and `tap` read it.
#include "platform/foundation/Geometry.h"

#include <optional>
#include <string>
#include <vector>

class UIView;
class UIWindow;

namespace platform {

struct SeenView {
    UIView* view = nullptr;
    CGRect rect;     // the part on screen, in screen coordinates
    CGRect content;  // the part of `rect` where its text shows (a label's drawn text), else rect
    std::string text;
    std::string image;
};

struct SeenAlert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

struct ScreenReport {
    std::string screen;               // the top screen's class name ("" with none)
    std::vector<std::string> texts;   // top to bottom, then left to right
    std::vector<std::string> images;  // the same order
    std::optional<SeenAlert> alert;
    std::optional<std::string> tip;
};

// The shown windows, the front one first (the key window before the others).
std::vector<UIWindow*> shownWindowsFrontFirst();
// Every view on screen, the front one first (the order fingers meet them).
std::vector<SeenView> viewsOnScreenFrontFirst();
// Whether `shown` reads as `wanted`: the same text, or the same once its line breaks are
// left out or read as a blank ("礼品券\n已领取" reads as "礼品券已领取").
bool readsAs(const std::string& shown, const std::string& wanted);
// The views showing `text` (as readsAs), front first.
std::vector<SeenView> viewsShowing(const std::string& text);
// The views showing the image loaded by `name` (UIImage::imageNamed), front first: an
// image view's current image, a button's image or background image for its state.
std::vector<SeenView> viewsShowingImage(const std::string& name);

// The top screen's class name, empty with none.
std::string topScreenName();
ScreenReport readScreen();
// Lines of `screen` output: "screen: NAME", then "  text: ...", "  image: ...",
// "  alert: ...", "  tip: ...".
std::string formatScreen(const ScreenReport& report);

}  // namespace platform
