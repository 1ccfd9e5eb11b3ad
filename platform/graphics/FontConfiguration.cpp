#include "platform/graphics/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <mutex>

namespace platform::gfx {
namespace {

// The face the platform draws with (UIFont).
constexpr const char* kFace = "WenQuanYi Micro Hei";

// The folders and caches of the system's fonts.conf, and of its conf.d the rules that touch
// the face and its fallbacks: a generic family last, the Latin face, then the colour emoji
// face for what both lack (49-sansserif, 60-latin), the colour emoji face for the family
// "emoji" that Pango asks for characters shown as emoji (60-generic), grey anti-aliasing
// with slight hints (10-*, 11-lcdfilter-default), the emoji face's bitmaps scaled to the
// size asked (10-scale-bitmap-fonts), no hinting for the face (65-wqy-microhei), and
// artificial oblique and bold for a face without them (90-synthetic).
constexpr const char* kConfiguration = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <match target="pattern">
    <edit name="family" mode="append_last"><string>sans-serif</string></edit>
  </match>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family><family>Noto Color Emoji</family></prefer></alias>
  <alias binding="same"><family>emoji</family><prefer><family>Noto Color Emoji</family></prefer></alias>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <edit name="pixelsizefixupfactor" mode="assign">
      <divide><name target="pattern">pixelsize</name><name target="font">pixelsize</name></divide>
    </edit>
  </match>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <test name="pixelsizefixupfactor" compare="not_eq"><double>1.0</double></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name><matrix><name>pixelsizefixupfactor</name><double>0</double><double>0</double><name>pixelsizefixupfactor</name></matrix></times>
    </edit>
    <edit name="size" mode="assign"><divide><name>size</name><name>pixelsizefixupfactor</name></divide></edit>
  </match>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
  </match>
  <match target="font">
    <test name="family"><string>WenQuanYi Micro Hei</string></test>
    <edit name="hinting" mode="assign"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="slant"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name><matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix></times>
    </edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
</fontconfig>
)";

bool hasFace(FcConfig* configuration)
{
    FcFontSet* fonts = FcConfigGetFonts(configuration, FcSetSystem);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
            if (std::strcmp(reinterpret_cast<const char*>(family), kFace) == 0)
                return true;
    }
    return false;
}

}  // namespace

void useOwnFontConfiguration()
{
    static std::once_flag once;
    std::call_once(once, [] {
        FcConfig* configuration = FcConfigCreate();
        const bool usable = configuration &&
            FcConfigParseAndLoadFromMemory(configuration, reinterpret_cast<const FcChar8*>(kConfiguration), FcTrue) &&
            FcConfigBuildFonts(configuration) && hasFace(configuration);
        if (usable)
            FcConfigSetCurrent(configuration);  // takes its own reference
        if (configuration)
            FcConfigDestroy(configuration);
    });
}

}  // namespace platform::gfx
