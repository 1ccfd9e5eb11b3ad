/*
 * Plain value types that compare member by member, plus free helpers that build, shrink and
 * measure them. Rectangles are not normalized: a negative width or height is kept as given.
 */
#pragma once
// Points, sizes and rectangles in points, as the platform's geometry types.

using CGFloat = double;

struct CGPoint {
    CGFloat x = 0, y = 0;
    bool operator==(const CGPoint&) const = default;
};

struct CGSize {
    CGFloat width = 0, height = 0;
    bool operator==(const CGSize&) const = default;
};

struct CGRect {
    CGPoint origin;
    CGSize size;
    bool operator==(const CGRect&) const = default;

    CGFloat minX() const { return origin.x; }
    CGFloat minY() const { return origin.y; }
    CGFloat maxX() const { return origin.x + size.width; }
    CGFloat maxY() const { return origin.y + size.height; }
    CGFloat midX() const { return origin.x + size.width / 2; }
    CGFloat midY() const { return origin.y + size.height / 2; }
    CGFloat width() const { return size.width; }
    CGFloat height() const { return size.height; }
    // The test is half-open, so (0, 0, 10, 10) contains (0, 0) and (9.5, 5) but not (10, 5).
    bool contains(CGPoint p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    // A rectangle counts as empty when either side is zero or negative.
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
};

struct UIEdgeInsets {
    CGFloat top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const UIEdgeInsets&) const = default;
};

inline CGPoint CGPointMake(CGFloat x, CGFloat y)
{
    return {x, y};
}
inline CGSize CGSizeMake(CGFloat w, CGFloat h)
{
    return {w, h};
}
inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat w, CGFloat h)
{
    return {{x, y}, {w, h}};
}
inline UIEdgeInsets UIEdgeInsetsMake(CGFloat t, CGFloat l, CGFloat b, CGFloat r)
{
    return {t, l, b, r};
}
inline constexpr CGPoint CGPointZero{};
inline constexpr CGSize CGSizeZero{};
inline constexpr CGRect CGRectZero{};

// Positive insets shrink the rectangle on both sides: (0, 0, 100, 50) inset by 10 and 5 becomes
// (10, 5, 80, 40). Negative insets grow it, and an inset wider than half the width leaves a
// negative width.
inline CGRect CGRectInset(CGRect r, CGFloat dx, CGFloat dy)
{
    return CGRectMake(r.origin.x + dx, r.origin.y + dy, r.size.width - 2 * dx, r.size.height - 2 * dy);
}
// Each side moves inward by its own inset, so insets of 20 on top and 0 elsewhere turn (0, 0, 100,
// 50) into (0, 20, 100, 30).
inline CGRect UIEdgeInsetsInsetRect(CGRect r, UIEdgeInsets i)
{
    return CGRectMake(
        r.origin.x + i.left, r.origin.y + i.top, r.size.width - i.left - i.right, r.size.height - i.top - i.bottom);
}
