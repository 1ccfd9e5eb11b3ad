#pragma once
// The platform's blend modes as Cairo operators.
#include "platform/graphics/CGBlendMode.h"

#include <cairo.h>

namespace platform::gfx {
// Plus-darker has no Cairo operator and draws as normal.
cairo_operator_t cairoOperator(CGBlendMode mode);
}  // namespace platform::gfx
