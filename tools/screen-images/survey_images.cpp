// The survey panel's radio buttons: an empty ring for an option not chosen, the same ring
// around a red dot for a chosen one. Both sit on the panel's dark grey.
#include "draw_kit.h"
#include "screen_images.h"

namespace {

using namespace drawkit;

constexpr double kSide = 18;

void ring(cairo_t* cr, double w, double h)
{
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, w / 2 - 1.25, 0, 2 * M_PI);
    setColour(cr, grey(196));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void chosenRing(cairo_t* cr, double w, double h)
{
    ring(cr, w, h);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, w / 2 - 4.5, 0, 2 * M_PI);
    setColour(cr, brandRed);
    cairo_fill(cr);
}

}  // namespace

bool drawSurveyImages(const std::string& dir)
{
    const auto both = {2, 3};
    bool ok = drawScaled(dir, "normalRadio", kSide, kSide, both, ring);
    ok &= drawScaled(dir, "selectRadio", kSide, kSide, both, chosenRing);
    return ok;
}
