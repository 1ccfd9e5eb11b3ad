/*
 * Draws the keyboard picture through a DrawingContext and cairo. A fixed layout of four rows, with
 * each key's width counted in tenths of the frame's width, is scaled from a 320 by 216 point
 * design to the frame. Each key is a shadow and a rounded face, then either a text label or a
 * stroked shift or delete glyph. drawShownKeyboard draws it at the keyboard's shown frame, and
 * only while the keyboard is shown.
 */
#include "platform/uikit/KeyboardPicture.h"

#include "platform/graphics/CairoColor.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/uikit/Keyboard.h"

#include <cairo.h>
#include <string>
#include <vector>

namespace platform {

namespace {

const UIColor kBackground = UIColor::rgb255(209, 213, 219);
const UIColor kLetterKey = UIColor::whiteColor();
const UIColor kFunctionKey = UIColor::rgb255(172, 179, 188);
const UIColor kKeyShadow = UIColor::rgb255(136, 138, 142);
const UIColor kLabel = UIColor::blackColor();

// Measures of the 320 by 216 point keyboard, scaled to the frame's width and height.
constexpr CGFloat kDesignWidth = 320, kDesignHeight = 216;
constexpr CGFloat kRowTop = 11, kRowPitch = 54, kKeyHeight = 39;
constexpr CGFloat kKeyGap = 6, kCornerRadius = 5, kShadowDrop = 1;

enum class Glyph { None, Shift, Delete };

struct Key {
    CGFloat units;  // width, in tenths of the keyboard's width
    std::string label;
    bool function = false;
    Glyph glyph = Glyph::None;
};

using Row = std::vector<Key>;

Row letters(const std::string& keys)
{
    Row row;
    for (char c : keys)
        row.push_back({1, std::string(1, c)});
    return row;
}

std::vector<Row> rows()
{
    Row third = letters("ZXCVBNM");
    // Shift and delete, 1.5 units each, flank the seven letters, for 10 units in all.
    third.insert(third.begin(), {1.5, "", true, Glyph::Shift});
    third.push_back({1.5, "", true, Glyph::Delete});
    return {
        letters("QWERTYUIOP"), letters("ASDFGHJKL"), third, {{2.5, "123", true}, {5, "space"}, {2.5, "return", true}}};
}

// An upward arrow, hollow, as the shift key shows it.
void strokeShift(cairo_t* cr, CGRect key, CGFloat size)
{
    // h is half the glyph's size: the arrow's head spans the full size across and the stem half of
    // it, centred on the key.
    const CGFloat cx = key.midX(), cy = key.midY(), h = size / 2;
    cairo_move_to(cr, cx, cy - h);
    cairo_line_to(cr, cx + h, cy);
    cairo_line_to(cr, cx + h / 2, cy);
    cairo_line_to(cr, cx + h / 2, cy + h);
    cairo_line_to(cr, cx - h / 2, cy + h);
    cairo_line_to(cr, cx - h / 2, cy);
    cairo_line_to(cr, cx - h, cy);
    cairo_close_path(cr);
}

// A label pointing left with a cross in it, as the delete key shows it.
void strokeDelete(cairo_t* cr, CGRect key, CGFloat size)
{
    // The outline is 1.3 times the size wide and 0.8 times it high, with its point half the height
    // deep; the cross sits a sixth of the height right of centre.
    const CGFloat cx = key.midX(), cy = key.midY(), w = size * 1.3, h = size * 0.8;
    const CGFloat left = cx - w / 2, right = cx + w / 2, top = cy - h / 2, bottom = cy + h / 2;
    cairo_move_to(cr, left, cy);
    cairo_line_to(cr, left + h / 2, top);
    cairo_line_to(cr, right, top);
    cairo_line_to(cr, right, bottom);
    cairo_line_to(cr, left + h / 2, bottom);
    cairo_close_path(cr);
    const CGFloat mx = cx + h / 6, arm = h / 4;
    cairo_move_to(cr, mx - arm, cy - arm);
    cairo_line_to(cr, mx + arm, cy + arm);
    cairo_move_to(cr, mx + arm, cy - arm);
    cairo_line_to(cr, mx - arm, cy + arm);
}

void drawGlyph(DrawingContext& context, Glyph glyph, CGRect key, CGFloat size)
{
    cairo_t* cr = context.cairo();
    // Saved and restored so the line width, join and source colour do not reach later drawing.
    cairo_save(cr);
    cairo_new_path(cr);
    if (glyph == Glyph::Shift)
        strokeShift(cr, key, size);
    else
        strokeDelete(cr, key, size);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    gfx::setSourceColor(cr, kLabel);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawKey(DrawingContext& context, const Key& key, CGRect rect, CGFloat yScale)
{
    // The shadow is the key's rectangle dropped one scaled design point, so it shows only as a
    // thin edge under the face.
    const CGRect shadow = CGRectMake(rect.minX(), rect.minY() + kShadowDrop * yScale, rect.width(), rect.height());
    context.fillRoundedRect(shadow, kCornerRadius, kKeyShadow);
    context.fillRoundedRect(rect, kCornerRadius, key.function ? kFunctionKey : kLetterKey);
    if (key.glyph != Glyph::None) {
        drawGlyph(context, key.glyph, rect, rect.height() * 0.4);
        return;
    }
    platform::TextStyle style;
    // Letters large, the words of the function keys and the space bar small.
    style.font = UIFont::systemFontOfSize((key.label.size() == 1 ? 22 : 16) * yScale);
    style.color = kLabel;
    style.alignment = NSTextAlignment::Center;
    context.drawText(key.label, rect, style);
}

}  // namespace

void drawKeyboardPicture(DrawingContext& context, CGRect frame)
{
    context.fillRect(frame, kBackground);
    // unit is a tenth of the width, as Key::units counts it; the gap scales with the width, and
    // row positions and key heights scale with the height.
    const CGFloat unit = frame.width() / 10, xScale = frame.width() / kDesignWidth;
    const CGFloat yScale = frame.height() / kDesignHeight;
    const CGFloat gap = kKeyGap * xScale;
    const std::vector<Row> all = rows();
    for (std::size_t r = 0; r < all.size(); ++r) {
        CGFloat units = 0;
        for (const Key& key : all[r])
            units += key.units;
        // Rows shorter than the keyboard are centred.
        CGFloat x = frame.minX() + (10 - units) * unit / 2;
        // Row r's top is 11 + 54·r design points (11, 65, 119 and 173), times yScale.
        const CGFloat y = frame.minY() + (kRowTop + CGFloat(r) * kRowPitch) * yScale;
        for (const Key& key : all[r]) {
            // Each key gives up half the gap on either side, so neighbouring faces are one gap
            // apart: at a 320 width a letter key is 32 − 6 = 26 wide.
            const CGRect rect = CGRectMake(x + gap / 2, y, key.units * unit - gap, kKeyHeight * yScale);
            drawKey(context, key, rect, yScale);
            x += key.units * unit;
        }
    }
}

void drawShownKeyboard(DrawingContext& screen)
{
    const Keyboard& keyboard = Keyboard::shared();
    if (keyboard.isShown())
        drawKeyboardPicture(screen, keyboard.shownFrame());
}

}  // namespace platform
