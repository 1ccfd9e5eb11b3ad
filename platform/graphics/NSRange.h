#pragma once
// NSRange (UTF-16 code units) is the foundation's; graphics code includes it from here.
#include "platform/foundation/Text.h"
