#pragma once
// UIView(Category): one component of a view's frame at a time.
#include "platform/uikit/UIView.h"

namespace UIViewCategory {

CGFloat x(const UIView& view);
CGFloat y(const UIView& view);
CGFloat width(const UIView& view);
CGFloat height(const UIView& view);
CGSize size(const UIView& view);
CGPoint origin(const UIView& view);
// origin y + height.
CGFloat bottom(const UIView& view);

// Each replaces its component and keeps the others.
void setX(UIView& view, CGFloat x);
void setY(UIView& view, CGFloat y);
void setWidth(UIView& view, CGFloat width);
void setHeight(UIView& view, CGFloat height);
void setSize(UIView& view, CGSize size);
void setOrigin(UIView& view, CGPoint origin);

}  // namespace UIViewCategory
