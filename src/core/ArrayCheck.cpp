/*
 * Tells whether a JSON value is an array with elements.
 */
#include "src/core/ArrayCheck.h"

bool isValidArray(const Json& value)
{
    return value.is_array() && !value.empty();
}
