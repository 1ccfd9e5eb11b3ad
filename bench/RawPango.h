#pragma once
// For the anchors: a Pango layout set up as the application's text layouts are (metrics
// not hinted, a point per user-space unit, Chinese as the language, wrapping at words
// and, in long words, at characters), made with Pango and Cairo alone. The caller owns it.
#include <pango/pangocairo.h>

inline PangoLayout* newRawPangoLayout()
{
    PangoFontMap* fontMap = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(fontMap);
    g_object_unref(fontMap);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context, 72);
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_context_set_language(context, pango_language_from_string("zh-cn"));
    pango_context_set_base_dir(context, PANGO_DIRECTION_LTR);
    PangoLayout* layout = pango_layout_new(context);
    g_object_unref(context);  // the layout keeps it
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    return layout;
}
