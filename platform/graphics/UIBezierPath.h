#pragma once
// Paths drawn into the current context (UIGraphicsGetCurrentContext) with its fill or
// stroke colour, like the platform's UIBezierPath.
#include "platform/foundation/Geometry.h"

#include <memory>
#include <variant>
#include <vector>

typedef struct _cairo cairo_t;

class UIBezierPath {
public:
    static std::shared_ptr<UIBezierPath> bezierPath();
    static std::shared_ptr<UIBezierPath> bezierPathWithRect(CGRect rect);
    static std::shared_ptr<UIBezierPath> bezierPathWithRoundedRect(CGRect rect, CGFloat cornerRadius);
    static std::shared_ptr<UIBezierPath> bezierPathWithOvalInRect(CGRect rect);

    void moveToPoint(CGPoint point);
    void addLineToPoint(CGPoint point);
    void closePath();

    CGFloat lineWidth() const { return lineWidth_; }
    void setLineWidth(CGFloat width) { lineWidth_ = width; }

    // With the current context's fill colour / stroke colour and this path's line width;
    // nothing without a current context.
    void fill() const;
    void stroke() const;
    void addClip() const;

private:
    struct Move {
        CGPoint p;
    };
    struct Line {
        CGPoint p;
    };
    struct Close {};
    struct RoundedRect {
        CGRect r;
        CGFloat radius;
    };
    struct Oval {
        CGRect r;
    };
    using Element = std::variant<Move, Line, Close, RoundedRect, Oval>;
    void appendTo(cairo_t* cr) const;
    std::vector<Element> elements_;
    CGFloat lineWidth_ = 1;
};
