/*
 * Stretches a surface across a rectangle with one Cairo pattern setup, used both for drawing and
 * for making resized copies, so both look alike.
 */
#include "platform/graphics/ImageResampling.h"

#include <cairo.h>

namespace platform::gfx {

cairo_pattern_t* stretchedPattern(cairo_surface_t* surface, CGRect rect)
{
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_matrix_t matrix;
    // The pattern matrix maps user space to image space, hence image size over rectangle size: a
    // 200-wide image in a 100-wide rectangle scales by 2, after the rectangle's origin is
    // subtracted.
    cairo_matrix_init_scale(&matrix, cairo_image_surface_get_width(surface) / rect.width(),
        cairo_image_surface_get_height(surface) / rect.height());
    cairo_matrix_translate(&matrix, -rect.minX(), -rect.minY());
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    return pattern;
}

cairo_surface_t* resample(cairo_surface_t* surface, int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    cairo_t* cr = cairo_create(copy);
    cairo_pattern_t* pattern = stretchedPattern(surface, CGRectMake(0, 0, width, height));
    cairo_set_source(cr, pattern);
    // The context keeps its own reference to the source pattern.
    cairo_pattern_destroy(pattern);
    // SOURCE replaces the blank pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(copy);
    return copy;
}

}  // namespace platform::gfx
