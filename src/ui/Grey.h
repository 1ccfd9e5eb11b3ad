#pragma once
// The grey of a design's 0-255 level, as the screens' colour values give it.
#include "platform/graphics/UIColor.h"

inline UIColor grey(double level)
{
    return UIColor::white(level / 255);
}
