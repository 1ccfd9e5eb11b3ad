/*
 * Each generated operator turns its operands into their underlying integer, applies the built-in
 * bit operator and casts the result back to the enum type. This is needed because a scoped enum
 * converts to nothing implicitly. The operators and the two queries are defined as free constexpr
 * functions in the namespace that holds the enum, so argument-dependent lookup finds them wherever
 * flags of that type are combined. The compound forms assign through the plain operators and
 * return the left operand, so `a |= b` can be chained. Because the functions are constexpr, flag
 * sets can be combined in constant expressions such as default arguments.
 */
#pragma once
// Flag sets as scoped enums. MORAVI_FLAG_ENUM(Type), after `enum class Type : unsigned`
// at namespace scope, gives the bit operators between flags of that one type: a set never
// mixes with plain integers or with the flags of another set. `hasFlag` asks whether every
// flag of `flags` is in `set`; `hasAnyFlag` whether the two share at least one.
#include <type_traits>

// The constraint rejects any type that is not an enum, so the macro's operators cannot be made for
// a class by mistake.
template <class Flags>
requires std::is_enum_v<Flags>
constexpr std::underlying_type_t<Flags> flagBits(Flags flags)
{
    return static_cast<std::underlying_type_t<Flags>>(flags);
}

// With A = 1 and B = 2, hasFlag(A | B, A) gives (3 & 1) == 1, which is true, while hasFlag(A, A |
// B) gives (1 & 3) == 3, which is false. An empty `flags`, Type(0), makes hasFlag true for every
// set and hasAnyFlag false for every set. The operator~ flips every bit of the underlying type,
// including bits no enumerator names, so `set & ~A` clears A and leaves every other bit as it was.
// Comparing two flag sets with == uses the enum's built-in comparison, which needs no operator
// from this macro.
#define MORAVI_FLAG_ENUM(Type)                                                                                         \
    constexpr Type operator|(Type a, Type b)                                                                           \
    {                                                                                                                  \
        return Type(flagBits(a) | flagBits(b));                                                                        \
    }                                                                                                                  \
    constexpr Type operator&(Type a, Type b)                                                                           \
    {                                                                                                                  \
        return Type(flagBits(a) & flagBits(b));                                                                        \
    }                                                                                                                  \
    constexpr Type operator^(Type a, Type b)                                                                           \
    {                                                                                                                  \
        return Type(flagBits(a) ^ flagBits(b));                                                                        \
    }                                                                                                                  \
    constexpr Type operator~(Type a)                                                                                   \
    {                                                                                                                  \
        return Type(~flagBits(a));                                                                                     \
    }                                                                                                                  \
    constexpr Type& operator|=(Type& a, Type b)                                                                        \
    {                                                                                                                  \
        return a = a | b;                                                                                              \
    }                                                                                                                  \
    constexpr Type& operator&=(Type& a, Type b)                                                                        \
    {                                                                                                                  \
        return a = a & b;                                                                                              \
    }                                                                                                                  \
    constexpr Type& operator^=(Type& a, Type b)                                                                        \
    {                                                                                                                  \
        return a = a ^ b;                                                                                              \
    }                                                                                                                  \
    constexpr bool hasFlag(Type set, Type flags)                                                                       \
    {                                                                                                                  \
        return (set & flags) == flags;                                                                                 \
    }                                                                                                                  \
    constexpr bool hasAnyFlag(Type set, Type flags)                                                                    \
    {                                                                                                                  \
        return flagBits(set & flags) != 0;                                                                             \
    }
