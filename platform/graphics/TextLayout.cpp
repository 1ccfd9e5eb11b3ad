#include "platform/graphics/TextLayout.h"

#include "platform/graphics/FontConfiguration.h"
#include "platform/graphics/Utf16Index.h"

#include <algorithm>
#include <map>
#include <optional>
#include <pango/pangocairo.h>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::gfx {
namespace {

// Pango lengths are ints in 1/1024 of a point; keep huge boxes ("999 points", "no limit")
// far from overflow.
int toPango(CGFloat points)
{
    return static_cast<int>(std::clamp(points, 0.0, 1.0e6) * PANGO_SCALE);
}

guint16 channel(double component)
{
    return static_cast<guint16>(std::clamp(component, 0.0, 1.0) * 65535 + 0.5);
}

PangoUnderline pangoUnderline(NSUnderlineStyle style)
{
    switch (style) {
    case NSUnderlineStyleNone: return PANGO_UNDERLINE_NONE;
    case NSUnderlineStyleDouble: return PANGO_UNDERLINE_DOUBLE;
    default: return PANGO_UNDERLINE_SINGLE;  // single, thick and patterns
    }
}

void insertAttribute(PangoAttrList* list, PangoAttribute* attribute, std::size_t start, std::size_t end)
{
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

// The Pango attributes of the runs; fonts left out when `withFonts` is false (a font
// over the whole text is the layout's own).
PangoAttrList* attributeList(const NSAttributedString& text, const Utf16Index& index, bool withFonts)
{
    PangoAttrList* list = pango_attr_list_new();
    for (const NSAttributedString::Run& run : text.runs()) {
        const std::size_t start = index.byteOffset(run.range.location);
        const std::size_t end = index.byteOffset(run.range.location + run.range.length);
        const NSTextAttributes& a = run.attributes;
        if (a.font && withFonts)
            insertAttribute(list, pango_attr_font_desc_new(sharedFontDescription(*a.font)), start, end);
        if (a.foregroundColor) {
            const UIColor& c = *a.foregroundColor;
            insertAttribute(
                list, pango_attr_foreground_new(channel(c.red), channel(c.green), channel(c.blue)), start, end);
            // Pango reads an alpha of 0 as "not set": the faintest alpha stands for clear.
            insertAttribute(list, pango_attr_foreground_alpha_new(std::max<guint16>(channel(c.alpha), 1)), start, end);
        }
        if (a.underlineStyle)
            insertAttribute(list, pango_attr_underline_new(pangoUnderline(*a.underlineStyle)), start, end);
    }
    return list;
}

PangoEllipsizeMode ellipsizeMode(NSLineBreakMode mode)
{
    switch (mode) {
    case NSLineBreakMode::ByTruncatingHead: return PANGO_ELLIPSIZE_START;
    case NSLineBreakMode::ByTruncatingMiddle: return PANGO_ELLIPSIZE_MIDDLE;
    case NSLineBreakMode::ByTruncatingTail: return PANGO_ELLIPSIZE_END;
    default: return PANGO_ELLIPSIZE_NONE;
    }
}

// Where the line or paragraph that holds byte `start` ends: at its separator (a line feed,
// carriage return, U+2028 or U+2029) or at the end of the text.
std::size_t lineEnd(std::string_view text, std::size_t start)
{
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r')
            return i;
        if (text.substr(i, 2) == "\xE2\x80" && i + 2 < text.size() && (text[i + 2] == '\xA8' || text[i + 2] == '\xA9'))
            return i;
    }
    return text.size();
}

// The rest of the paragraph from byte `start` on as one line ellipsized to the layout's
// width, with the same fonts, attributes and alignment.
LayoutPtr ellipsizedRest(PangoLayout* layout, std::size_t start, PangoEllipsizeMode mode)
{
    const std::string_view text = pango_layout_get_text(layout);
    const std::string_view rest = text.substr(start, lineEnd(text, start) - start);
    LayoutPtr line(pango_layout_copy(layout));
    pango_layout_set_text(line.get(), rest.data(), static_cast<int>(rest.size()));
    if (PangoAttrList* attributes = pango_layout_get_attributes(layout)) {
        PangoAttrList* shifted = pango_attr_list_copy(attributes);
        pango_attr_list_update(shifted, 0, static_cast<int>(start), 0);
        pango_layout_set_attributes(line.get(), shifted);
        pango_attr_list_unref(shifted);
    }
    pango_layout_set_ellipsize(line.get(), mode);
    return line;
}

// Layouts no TextLayout uses now, ready for the next (main thread only, as the context).
class LayoutPool {
public:
    PangoLayout* take()
    {
        if (free_.empty())
            return pango_layout_new(sharedPangoContext());
        PangoLayout* layout = free_.back();
        free_.pop_back();
        return layout;
    }

    void give(PangoLayout* layout)
    {
        if (!layout)
            return;
        if (free_.size() == kMostKept) {
            g_object_unref(layout);
            return;
        }
        // Back to what a new layout is, keeping no text or attributes alive.
        pango_layout_set_text(layout, "", 0);
        pango_layout_set_attributes(layout, nullptr);
        pango_layout_set_font_description(layout, nullptr);
        pango_layout_set_width(layout, -1);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
        pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
        pango_layout_set_justify(layout, FALSE);
        pango_layout_set_spacing(layout, 0);
        free_.push_back(layout);
    }

private:
    // Enough for the layouts alive at once (a label drawing while another measures).
    static constexpr std::size_t kMostKept = 8;
    std::vector<PangoLayout*> free_;
};

LayoutPool& layoutPool()
{
    // Never destroyed: layouts may go back to it while the program ends.
    static LayoutPool* const pool = new LayoutPool;
    return *pool;
}

double alignmentFactor(NSTextAlignment alignment)
{
    switch (alignment) {
    case NSTextAlignment::Center: return 0.5;
    case NSTextAlignment::Right: return 1;
    default: return 0;
    }
}

}  // namespace

void GObjectUnref::operator()(void* object) const
{
    if (object)
        g_object_unref(object);
}

void FontDescriptionFree::operator()(PangoFontDescription* description) const
{
    pango_font_description_free(description);
}

PangoContext* sharedPangoContext()
{
    static PangoContext* const context = [] {
        useOwnFontConfiguration();
        PangoFontMap* fontMap = pango_cairo_font_map_new();
        PangoContext* created = pango_font_map_create_context(fontMap);
        g_object_unref(fontMap);  // the context keeps its font map
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        // Outlines are hinted as the font configuration says for each face (the Chinese face
        // not at all). Turning hinting off here for every face would leave the colour emoji
        // face's glyphs blank: Cairo draws its bitmaps only with hinting on.
        pango_cairo_context_set_font_options(created, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(created, 72);  // a point is a user-space unit
        pango_context_set_round_glyph_positions(created, FALSE);
        pango_context_set_language(created, pango_language_from_string("zh-cn"));
        pango_context_set_base_dir(created, PANGO_DIRECTION_LTR);
        return created;
    }();
    return context;
}

const PangoFontDescription* sharedFontDescription(const UIFont& font)
{
    // A screen uses a handful of fonts; sizes that change without end only refill it.
    constexpr std::size_t kMostFonts = 64;
    static std::map<std::pair<double, bool>, FontDescriptionPtr> descriptions;
    const auto key = std::make_pair(font.pointSize, font.bold);
    if (auto found = descriptions.find(key); found != descriptions.end())
        return found->second.get();
    if (descriptions.size() == kMostFonts)
        descriptions.clear();
    auto made = FontDescriptionPtr(pango_font_description_from_string(font.pangoDescription().c_str()));
    return descriptions.emplace(key, std::move(made)).first->second.get();
}

void LayoutToPool::operator()(PangoLayout* layout) const
{
    layoutPool().give(layout);
}

PooledLayout takeLayout()
{
    return PooledLayout(layoutPool().take());
}

TextLayout::TextLayout(const NSAttributedString& text, const TextStyle& style, const LayoutRequest& request)
    : layout_(takeLayout())
{
    const bool empty = !setText(text, style);
    const NSTextAlignment alignment = setParagraph(text, style);
    const bool hasWidth = request.width >= 0;
    const bool wraps = hasWidth && request.numberOfLines != 1;
    setWidth(request.width, wraps, style.lineBreakMode);
    if (empty)
        return;  // no lines: a zero size

    LineExtents lines = measureLines(request);
    if (wraps)
        ellipsizeCutParagraph(lines, style.lineBreakMode);
    size_ = {double(lines.widest) / PANGO_SCALE, double(lines.bottom - lines.top) / PANGO_SCALE};
    if (hasWidth && pango_layout_get_width(layout_.get()) < 0)
        alignOffset_ = (request.width - size_.width) * alignmentFactor(alignment);
}

bool TextLayout::setText(const NSAttributedString& text, const TextStyle& style)
{
    PangoLayout* layout = layout_.get();
    // A font over the whole text is the layout's own; other attributes need the runs'
    // UTF-16 ranges as byte offsets.
    const auto& runs = text.runs();
    const bool oneFont = runs.size() == 1 && runs.front().attributes.font;
    pango_layout_set_font_description(
        layout, sharedFontDescription(oneFont ? *runs.front().attributes.font : style.font));
    const bool ranged = std::any_of(runs.begin(), runs.end(), [&](const NSAttributedString::Run& run) {
        const NSTextAttributes& a = run.attributes;
        return (a.font && !oneFont) || a.foregroundColor || a.underlineStyle;
    });
    const std::string& utf8 = text.string();
    std::optional<Utf16Index> index;
    if (ranged || !g_utf8_validate(utf8.data(), static_cast<gssize>(utf8.size()), nullptr))
        index = indexUtf16(utf8);  // also mends bytes that are not UTF-8
    const std::string& shown = index ? index->utf8 : utf8;
    pango_layout_set_text(layout, shown.data(), static_cast<int>(shown.size()));
    if (ranged) {
        PangoAttrList* attributes = attributeList(text, *index, !oneFont);
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    return !shown.empty();
}

NSTextAlignment TextLayout::setParagraph(const NSAttributedString& text, const TextStyle& style)
{
    PangoLayout* layout = layout_.get();
    // The paragraph style of the first character sets spacing (and alignment, when it
    // names one) for the whole text.
    NSTextAlignment alignment = style.alignment;
    if (const auto paragraph = text.attributesAtIndex(0).paragraphStyle) {
        lineSpacing_ = paragraph->lineSpacing;
        if (paragraph->alignment != NSTextAlignment::Natural)
            alignment = paragraph->alignment;
    }
    pango_layout_set_spacing(layout, toPango(lineSpacing_));
    pango_layout_set_alignment(layout,
        alignment == NSTextAlignment::Center      ? PANGO_ALIGN_CENTER
            : alignment == NSTextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                  : PANGO_ALIGN_LEFT);
    pango_layout_set_justify(layout, alignment == NSTextAlignment::Justified);
    return alignment;
}

void TextLayout::setWidth(CGFloat width, bool wraps, NSLineBreakMode lineBreakMode)
{
    PangoLayout* layout = layout_.get();
    const PangoEllipsizeMode ellipsize = ellipsizeMode(lineBreakMode);
    if (wraps) {
        // Lines are cut below by hand: Pango's own height limit guesses the next line's
        // height from the previous one and drops lines of a smaller font that would fit.
        pango_layout_set_width(layout, toPango(width));
        pango_layout_set_wrap(
            layout, lineBreakMode == NSLineBreakMode::ByCharWrapping ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    } else if (width >= 0 && ellipsize != PANGO_ELLIPSIZE_NONE) {
        pango_layout_set_width(layout, toPango(width));
        pango_layout_set_ellipsize(layout, ellipsize);  // one line per paragraph
    }
}

TextLayout::LineExtents TextLayout::measureLines(const LayoutRequest& request)
{
    PangoLayout* layout = layout_.get();
    const int lineCount = pango_layout_get_line_count(layout);
    const int limit = request.numberOfLines > 0 ? std::min(lineCount, request.numberOfLines) : lineCount;
    const int heightLimit = request.height >= 0 ? toPango(request.height) : -1;
    LineExtents lines;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    for (int line = 0; line < limit; ++line) {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        if (line == 0)
            lines.top = logical.y;
        else if (heightLimit >= 0 && logical.y + logical.height - lines.top > heightLimit)
            break;
        lines.lastTop = logical.y;
        lines.lastBaseline = pango_layout_iter_get_baseline(iter);
        lines.bottom = logical.y + logical.height;
        lines.widest = std::max(lines.widest, logical.width);
        visibleLines_ = line + 1;
        if (!pango_layout_iter_next_line(iter))
            break;
    }
    pango_layout_iter_free(iter);
    return lines;
}

void TextLayout::ellipsizeCutParagraph(LineExtents& lines, NSLineBreakMode lineBreakMode)
{
    PangoLayout* layout = layout_.get();
    const PangoEllipsizeMode ellipsize = ellipsizeMode(lineBreakMode);
    if (ellipsize == PANGO_ELLIPSIZE_NONE || visibleLines_ >= pango_layout_get_line_count(layout) ||
        pango_layout_get_line_readonly(layout, visibleLines_)->is_paragraph_start)
        return;
    // The last line shown carries the rest of its paragraph, ellipsized.
    const int restStart = pango_layout_get_line_readonly(layout, visibleLines_ - 1)->start_index;
    lastLine_ = ellipsizedRest(layout, std::size_t(restStart), ellipsize);
    PangoRectangle logical;
    pango_layout_get_extents(lastLine_.get(), nullptr, &logical);
    lines.widest = std::max(lines.widest, logical.width);
    lastLineTop_ = double(lines.lastTop) / PANGO_SCALE;
    lastLineOffset_ = double(lines.lastBaseline - pango_layout_get_baseline(lastLine_.get())) / PANGO_SCALE;
}

void TextLayout::show(cairo_t* cr, CGPoint origin) const
{
    cairo_save(cr);
    if (visibleLines_ < pango_layout_get_line_count(layout_.get())) {
        // Lines past the limit stay unseen; so does the line the ellipsized rest replaces.
        cairo_new_path(cr);
        cairo_rectangle(cr, origin.x - 1e4, origin.y, 2e4, lastLine_ ? lastLineTop_ : size_.height);
        cairo_clip(cr);
    }
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, layout_.get());
    cairo_restore(cr);
    if (lastLine_) {
        cairo_move_to(cr, origin.x, origin.y + lastLineOffset_);
        pango_cairo_show_layout(cr, lastLine_.get());
    }
    cairo_new_path(cr);
}

}  // namespace platform::gfx
