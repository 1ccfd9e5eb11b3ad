#pragma once
// Drawing in points on a Cairo context: what the view renderer needs to paint a view tree
// (rectangles, rounded rectangles, borders, clips, alpha groups, images with a content
// mode, label-like text) and what image contexts are built on.
#include "platform/foundation/Geometry.h"
#include "platform/graphics/CGBlendMode.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/NSStringDrawing.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIViewContentMode.h"

#include <memory>
#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
class UIImage;

class DrawingContext {
public:
    // Draws through `cr` (one reference is taken) whose user space is in points; `scale`
    // is the number of pixels per point of its target.
    DrawingContext(cairo_t* cr, double scale);
    // A new image surface of size x scale pixels (rounded up), cleared to transparent or,
    // when `opaque`, to black; user space in points, origin at the top left.
    static DrawingContext forImage(CGSize size, double scale, bool opaque = false);
    // Draws anew into an image surface (one reference is taken): cleared as forImage does,
    // user space in points at `scale`.
    static DrawingContext forSurface(cairo_surface_t* surface, double scale, bool opaque = false);
    // The pixel size forImage gives to `size` at `scale`.
    static CGSize pixelSizeForImage(CGSize size, double scale);
    ~DrawingContext();
    DrawingContext(DrawingContext&& other) noexcept;
    DrawingContext& operator=(DrawingContext&& other) noexcept;
    DrawingContext(const DrawingContext&) = delete;
    DrawingContext& operator=(const DrawingContext&) = delete;

    cairo_t* cairo() const { return cr_; }
    double scale() const { return scale_; }
    // A copy of what is drawn so far, at the context's scale; null when the target is not
    // an image surface.
    std::shared_ptr<UIImage> takeImage() const;
    // What is drawn, as an image that takes the target surface over without a copy; the
    // context is left empty. Null when the target is not an image surface.
    std::shared_ptr<UIImage> handOverImage() &&;

    void save();
    void restore();
    void translate(CGFloat dx, CGFloat dy);
    void scaleBy(CGFloat sx, CGFloat sy);
    void clipToRect(CGRect rect);
    void clipToRoundedRect(CGRect rect, CGFloat cornerRadius);

    void fillRect(CGRect rect, const UIColor& color, CGBlendMode mode = kCGBlendModeNormal);
    void fillRoundedRect(CGRect rect, CGFloat cornerRadius, const UIColor& color);
    // The line is centred on the rectangle's outline.
    void strokeRoundedRect(CGRect rect, CGFloat cornerRadius, const UIColor& color, CGFloat lineWidth);
    // A layer border: a band `width` wide just inside `bounds`, following the corner radius.
    void drawBorder(CGRect bounds, CGFloat cornerRadius, CGFloat width, const UIColor& color);

    // What is drawn between the two is composited at once with `alpha` (a view's alpha).
    void pushGroup();
    void popGroup(double alpha);

    // The image stretched into `rect` with a blend mode and alpha (UIImage drawInRect:).
    void drawImageInRect(const UIImage& image, CGRect rect, CGBlendMode mode = kCGBlendModeNormal, double alpha = 1);
    // The image placed in `bounds` by a view content mode (not clipped: clip first when
    // the view clips to its bounds).
    void drawImage(const UIImage& image, CGRect bounds, UIViewContentMode mode, double alpha = 1);
    // The image's alpha used as a mask painted in `tint` (template rendering).
    void drawImageTinted(
        const UIImage& image, CGRect bounds, UIViewContentMode mode, const UIColor& tint, double alpha = 1);

    // Text laid out like a label in `rect`: wrapped when style.numberOfLines != 1, at most
    // that many lines (0 = as many as fit), truncated at the tail by the tail mode,
    // aligned horizontally by style.alignment and centred vertically (or at the top when
    // `topAligned`, like a text view).
    void drawText(const std::string& text, CGRect rect, const platform::TextStyle& style, bool topAligned = false);
    void drawText(
        const NSAttributedString& text, CGRect rect, const platform::TextStyle& style, bool topAligned = false);
    // One line with its top-left corner at `point` (drawAtPoint:withAttributes:).
    void drawTextAtPoint(const std::string& text, CGPoint point, const UIFont& font, const UIColor& color);
    void drawTextAtPoint(const NSAttributedString& text, CGPoint point, const platform::TextStyle& style);

private:
    cairo_t* cr_ = nullptr;
    double scale_ = 1;
};

namespace platform {
// The rectangle an image of `contentSize` takes in `bounds` under a content mode.
CGRect contentRectForMode(UIViewContentMode mode, CGSize contentSize, CGRect bounds);
}  // namespace platform
