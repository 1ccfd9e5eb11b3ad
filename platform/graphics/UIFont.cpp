/*
 * Turns a font into a Pango description string and reads its metrics through the shared Pango
 * context. Each call to ascender, descender or lineHeight queries the metrics again through
 * metricsOf. That lookup uses the cached shared description and the context's language, then
 * divides Pango units by PANGO_SCALE to get points.
 */
#include "platform/graphics/UIFont.h"

#include "platform/graphics/TextLayout.h"

#include <charconv>
#include <pango/pangocairo.h>

namespace {

// The face installed with the project; it covers Chinese and Latin.
constexpr const char* kFamily = "WenQuanYi Micro Hei";

struct Metrics {
    double ascent, descent, height;
};

Metrics metricsOf(const UIFont& font)
{
    PangoContext* context = platform::gfx::sharedPangoContext();
    PangoFontMetrics* metrics = pango_context_get_metrics(
        context, platform::gfx::sharedFontDescription(font), pango_context_get_language(context));
    Metrics result{double(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE,
        double(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE,
        double(pango_font_metrics_get_height(metrics)) / PANGO_SCALE};
    pango_font_metrics_unref(metrics);
    // When the face reports no line height, ascent plus descent stands in: an ascent of 14 and a
    // descent of 4 give 18.
    if (result.height <= 0)
        result.height = result.ascent + result.descent;
    return result;
}

}  // namespace

std::string UIFont::pangoDescription() const
{
    // A size of zero or less would leave Pango's default; the platform falls back to 12.
    const double size = pointSize > 0 ? pointSize : 12;
    char number[32];
    // to_chars writes the shortest exact form without locale, so 17 becomes "17" and 12.5 becomes
    // "12.5".
    const auto end = std::to_chars(number, number + sizeof number, size).ptr;
    return std::string(kFamily) + (bold ? " Bold " : " ") + std::string(number, end) + "px";
}

double UIFont::ascender() const
{
    return metricsOf(*this).ascent;
}
double UIFont::descender() const
{
    // Pango's descent is positive below the baseline. It is negated here to give the negative
    // descender the header promises.
    return -metricsOf(*this).descent;
}
double UIFont::lineHeight() const
{
    return metricsOf(*this).height;
}
