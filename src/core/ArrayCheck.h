#pragma once
// The list test of answers: a value counts as a list only when it is an array holding
// at least one element (isValidArray:).
#include "platform/foundation/Json.h"

// True for a non-empty array; false for JSON null, an empty array and any other kind.
bool isValidArray(const Json& value);
