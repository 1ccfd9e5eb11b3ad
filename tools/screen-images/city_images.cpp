// The floating promotion's close button, which lies over the top right of the promotion
// picture: a dark see-through pill with "关闭 ✕", darker while selected.
#include "draw_kit.h"
#include "screen_images.h"

namespace {

using namespace drawkit;

Painter closePill(Colour fill)
{
    return [fill](cairo_t* cr, double w, double h) {
        setColour(cr, fill);
        roundedRect(cr, 14, 10, w - 28, h - 20, (h - 20) / 2);
        cairo_fill(cr);
        centredText(cr, "关闭 ✕", w / 2, h / 2, 14, white, false, Centring::glyphs);
    };
}

}  // namespace

bool drawCityImages(const std::string& dir)
{
    const auto both = {2, 3};
    bool ok = drawScaled(dir, "jumpBtnicon_1", 100, 50, both, closePill({0, 0, 0, 0.45}));
    ok &= drawScaled(dir, "jumpBtnicon", 100, 50, both, closePill({0, 0, 0, 0.75}));
    return ok;
}
