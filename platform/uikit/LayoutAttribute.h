#pragma once
// The attributes a layout constraint relates (edges, centres, sizes of a view), and a
// view's attribute as the right-hand side of a constraint (view->mas_right()).
class UIView;

enum class NSLayoutAttribute { Left, Right, Top, Bottom, Leading, Trailing, Width, Height, CenterX, CenterY };

struct MASViewAttribute {
    UIView* view = nullptr;
    NSLayoutAttribute attribute = NSLayoutAttribute::Left;
};
