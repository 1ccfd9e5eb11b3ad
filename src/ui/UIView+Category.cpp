/*
 * Reads and writes single components of a view's frame. Each setter takes a copy of the frame,
 * changes one field and hands the whole rectangle back through setFrame. The components it does
 * not touch keep the values read just before.
 */
#include "src/ui/UIView+Category.h"

namespace UIViewCategory {

CGFloat x(const UIView& view)
{
    return view.frame().origin.x;
}
CGFloat y(const UIView& view)
{
    return view.frame().origin.y;
}
CGFloat width(const UIView& view)
{
    return view.frame().size.width;
}
CGFloat height(const UIView& view)
{
    return view.frame().size.height;
}
CGSize size(const UIView& view)
{
    return view.frame().size;
}
CGPoint origin(const UIView& view)
{
    return view.frame().origin;
}
CGFloat bottom(const UIView& view)
{
    // Derived from the frame and not stored: with origin y 20 and height 44, bottom is 64.
    return view.frame().origin.y + view.frame().size.height;
}

void setX(UIView& view, CGFloat x)
{
    CGRect frame = view.frame();
    frame.origin.x = x;
    view.setFrame(frame);
}

void setY(UIView& view, CGFloat y)
{
    CGRect frame = view.frame();
    frame.origin.y = y;
    view.setFrame(frame);
}

void setWidth(UIView& view, CGFloat width)
{
    CGRect frame = view.frame();
    frame.size.width = width;
    view.setFrame(frame);
}

void setHeight(UIView& view, CGFloat height)
{
    CGRect frame = view.frame();
    frame.size.height = height;
    view.setFrame(frame);
}

void setSize(UIView& view, CGSize size)
{
    CGRect frame = view.frame();
    frame.size = size;
    view.setFrame(frame);
}

void setOrigin(UIView& view, CGPoint origin)
{
    CGRect frame = view.frame();
    frame.origin = origin;
    view.setFrame(frame);
}

}  // namespace UIViewCategory
