#pragma once
// Small value types shared by several uikit headers, kept apart so that a header needing
// one of them does not pull in the classes that use it. The flag sets are typed (see
// FlagEnum.h); `using enum` keeps their values usable by their full names alone
// (UIControlEventTouchUpInside, UIRectEdgeAll).
#include "platform/foundation/FlagEnum.h"

// The edges of a rectangle (the screen's, a controller's view's).
enum class UIRectEdge : unsigned {
    UIRectEdgeNone = 0,
    UIRectEdgeTop = 1 << 0,
    UIRectEdgeLeft = 1 << 1,
    UIRectEdgeBottom = 1 << 2,
    UIRectEdgeRight = 1 << 3,
    UIRectEdgeAll = 0xF,
};
MORAVI_FLAG_ENUM(UIRectEdge)
using enum UIRectEdge;

// The events a control sends its actions for.
enum class UIControlEvents : unsigned {
    UIControlEventTouchDown = 1 << 0,
    UIControlEventTouchDownRepeat = 1 << 1,
    UIControlEventTouchDragInside = 1 << 2,
    UIControlEventTouchDragOutside = 1 << 3,
    UIControlEventTouchUpInside = 1 << 6,
    UIControlEventTouchUpOutside = 1 << 7,
    UIControlEventTouchCancel = 1 << 8,
    UIControlEventValueChanged = 1 << 12,
    UIControlEventEditingDidBegin = 1 << 16,
    UIControlEventEditingChanged = 1 << 17,
    UIControlEventEditingDidEnd = 1 << 18,
    UIControlEventEditingDidEndOnExit = 1 << 19,
    UIControlEventAllTouchEvents = 0x00000FFF,
    UIControlEventAllEditingEvents = 0x000F0000,
    UIControlEventAllEvents = 0xFFFFFFFF,
};
MORAVI_FLAG_ENUM(UIControlEvents)
using enum UIControlEvents;

// A control's state as a set of flags; Normal is the empty set.
enum class UIControlState : unsigned {
    UIControlStateNormal = 0,
    UIControlStateHighlighted = 1 << 0,
    UIControlStateDisabled = 1 << 1,
    UIControlStateSelected = 1 << 2,
};
MORAVI_FLAG_ENUM(UIControlState)
using enum UIControlState;
