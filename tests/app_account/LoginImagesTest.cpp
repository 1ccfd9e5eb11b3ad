// The images the log-in, registration and password screens name are in the bundle, drawn
// for the frames that show them at 2x and 3x, and see-through where they lie over other
// content.
#include "tests/graphics/BundleImagesFixture.h"

namespace {

// Sizes as drawn on a 4.7-inch screen.
const graphics_test::BundleImage accountImages[] = {
    {"appIcon", {89, 89}},
    {"loginImage", {375, 44}},
    {"registImage", {375, 44}},
    {"loginBgView", {272, 92}},
    {"registBgView", {272, 138}},
    {"loginTextfield_0", {13, 15}},
    {"loginTextfield_1", {13, 15}},
    {"loginTextfield_2", {13, 15}},
    {"loginButton", {179, 87}},
    {"loginButtonSelected", {179, 87}},
    {"registButton", {179, 87}},
    {"registButtonSelected", {179, 87}},
    {"forgetPsssword", {15, 15}},
    {"progerssButton", {10, 10}},
    {"passwordIcon", {13, 15}},
    {"confirmBtn", {341, 66}},
};

using LoginImagesTest = BundleImagesFixture;

TEST_F(LoginImagesTest, EveryNamedImageLoadsAtItsSizeOnBothScales)
{
    for (const DeviceProfile& device : {DeviceProfile::iphone6(), DeviceProfile::iphone6plus()}) {
        SCOPED_TRACE(device.name);
        DeviceProfile::setCurrent(device);
        UIImage::clearNamedCache();
        expectLoadAtTheirSizes(accountImages, device.scale);
    }
}

TEST_F(LoginImagesTest, ButtonsAndIconsLetTheirGroundShowThrough)
{
    const ClearPixel pixels[] = {
        {"loginButton", {1, 1}, "the screen shows around the pill"},
        {"registButton", {178, 86}, "the screen shows around the pill"},
        {"shareButton_2", {1, 1}, "the social strip shows around the badge"},
        {"loginTextfield_0", {0.5, 0.5}, "the field shows around the icon"},
        {"passwordIcon", {0.5, 0.5}, "the field shows around the icon"},
        {"forgetPsssword", {0.5, 0.5}, "the screen shows around the ring"},
        {"confirmBtn", {0.5, 0.5}, "the rounded corner"},
    };
    expectClear(pixels);
}

}  // namespace
