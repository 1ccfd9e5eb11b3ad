#pragma once
// Pango layouts of attributed texts: the one place where texts become lines, shared by
// measuring and drawing so that both agree.
#include "platform/foundation/Geometry.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/NSStringDrawing.h"

#include <memory>

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _cairo cairo_t;

namespace platform::gfx {

struct GObjectUnref {
    void operator()(void* object) const;
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;

struct FontDescriptionFree {
    void operator()(PangoFontDescription* description) const;
};
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionFree>;

// The context every layout is made in: one font map for the process, metrics not hinted,
// so sizes are fractional and independent of the drawing scale. Main thread only.
PangoContext* sharedPangoContext();
// The description of `font`, parsed once and kept (main thread only); valid until the next
// call, which is long enough for Pango, which copies what it is given.
const PangoFontDescription* sharedFontDescription(const UIFont& font);

// Layouts of the shared context come from a pool and go back to it: making one costs
// about as much as laying out a short text.
struct LayoutToPool {
    void operator()(PangoLayout* layout) const;
};
using PooledLayout = std::unique_ptr<PangoLayout, LayoutToPool>;
// A layout as new: no text, attributes or font, no width, wrapping by words, no
// ellipsis, left aligned, not justified, no spacing.
PooledLayout takeLayout();

struct LayoutRequest {
    CGFloat width = -1;     // the line width to wrap or align in; < 0: none
    CGFloat height = -1;    // the height to fill with lines (0 lines limit); < 0: none
    int numberOfLines = 0;  // 0: no limit; 1: one line, never wrapped
};

class TextLayout {
public:
    TextLayout(const NSAttributedString& text, const TextStyle& style, const LayoutRequest& request);

    // The lines shown: at most numberOfLines, and those that fit in the height (at least one).
    // When wrapped lines are cut and the line-break mode truncates, the last one shown ends
    // in an ellipsis if its paragraph goes on.
    int visibleLineCount() const { return visibleLines_; }
    // The size of the shown lines: widest line, top of the first to bottom of the last.
    CGSize size() const { return size_; }
    // Where the layout's left edge goes for a text box starting at `x` (one-line texts
    // are aligned by hand since they have no layout width).
    CGFloat originX(CGFloat x) const { return x + alignOffset_; }
    CGFloat lineSpacing() const { return lineSpacing_; }
    // Draws the shown lines in the current source, the layout's top-left corner at `origin`.
    void show(cairo_t* cr, CGPoint origin) const;

private:
    // The phases of laying out, in order. Pango units (1/1024 point) throughout.
    struct LineExtents {
        int top = 0, bottom = 0, widest = 0;  // of the lines shown
        int lastTop = 0, lastBaseline = 0;    // of the last line shown
    };
    bool setText(const NSAttributedString& text, const TextStyle& style);  // false: empty
    NSTextAlignment setParagraph(const NSAttributedString& text, const TextStyle& style);
    void setWidth(CGFloat width, bool wraps, NSLineBreakMode lineBreakMode);
    LineExtents measureLines(const LayoutRequest& request);
    // When wrapped lines are cut mid-paragraph, the last one shown ends in an ellipsis.
    void ellipsizeCutParagraph(LineExtents& lines, NSLineBreakMode lineBreakMode);

    PooledLayout layout_;
    LayoutPtr lastLine_;          // the ellipsized last line of cut text, drawn in its place
    CGFloat lastLineTop_ = 0;     // where the line it replaces starts, from the layout's top
    CGFloat lastLineOffset_ = 0;  // where lastLine_ is drawn so that the baselines agree
    int visibleLines_ = 0;
    CGSize size_;
    CGFloat alignOffset_ = 0;
    CGFloat lineSpacing_ = 0;
};

}  // namespace platform::gfx
