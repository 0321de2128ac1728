/*
 * Implements the numeric built-ins: rounding, sign, square root, logarithm, trigonometry, random
 * numbers and RGB colours. A table at the end ties each name to its argument counts, its treatment
 * of Null and a body, which is a function above it or a short lambda, and MathFunctions hands that
 * table out. The random numbers share one piece of state, the seed in the frame's runtime, which
 * Randomize sets and Rnd reads and moves on.
 */
#include "Core/Scripting/VBScript/Library/Library.h"

#include "Core/Scripting/VBScript/Frame.h"
#include "Core/Scripting/VBScript/Operators.h"
#include "Platform/Crypto/Random.h"

#include <bit>
#include <cmath>

namespace Quillax::VBScript {
namespace {

using enum TNullFrom;

/// Rounds a number in some way and keeps its type.
template <class TRounding>
TVariant Rounded(const TVariant& value, TRounding rounding)
{
    const TVariant number = ToNumber(value);
    // An integer has nothing to round. Other results come out as Double and are converted back to
    // the type the number had.
    return number.IsInteger() ? number : TVariant(rounding(number.ToDouble())).ConvertTo(number.Type());
}

TVariant Round(const TCall& call)
{
    const double scale = std::pow(10, call.Within(1, 0));
    // Halves go to the even neighbour in the usual rounding mode: 0.25 to one digit is 2.5, then
    // 2, then 0.2. Where scaling overflows, the number is returned unrounded.
    return Rounded(call[0],
                   [scale](double x) { return std::isfinite(x * scale) ? std::nearbyint(x * scale) / scale : x; });
}

TVariant Abs(const TCall& call)
{
    const TVariant number = ToNumber(call[0]);
    return number.ToDouble() < 0 ? Negate(number) : number;
}

TVariant Sgn(const TCall& call)
{
    const double number = ToDouble(call[0]);
    return std::int16_t((number > 0) - (number < 0));
}

double InDomain(double result)
{
    // The square root of -1 is NaN and the logarithm of 0 is infinite; both end here as a script
    // error.
    if (!std::isfinite(result))
        Raise(TError::InvalidCall);
    return result;
}

constexpr std::uint32_t SeedMask = 0xFFFFFF;

std::uint32_t SeedFrom(double number)
{
    const auto bits = std::bit_cast<std::uint32_t>(float(number));
    // The mask drops the top byte, so that byte is first added to the low one. For -1 the bits
    // 0xBF800000 give 0x8000BF.
    return (bits + (bits >> 24)) & SeedMask;
}

/// A negative argument restarts the sequence, and zero repeats the last number.
TVariant Rnd(const TCall& call)
{
    std::uint32_t& seed = call.Frame.Runtime.Seed;
    // A call without an argument counts as 1, which just takes the next number.
    const double number = call.Has(0) ? ToDouble(call[0]) : 1;
    if (number < 0)
        seed = SeedFrom(number);
    // A seed set from a negative number is stepped as well. Unsigned overflow does no harm,
    // because the mask keeps just the low 24 bits.
    if (number != 0)
        seed = (seed * 1140671485 + 12820163) & SeedMask;
    // A 24-bit seed fits a float exactly, so the result can be 0 but never reaches 1.
    return float(seed) / (SeedMask + 1);
}

/// The number replaces the middle of the generator's state and its low byte stays, so the same number repeats a
/// sequence only from the same state, such as the one that Rnd with a negative number sets.
TVariant Randomize(const TCall& call)
{
    std::uint32_t& seed = call.Frame.Runtime.Seed;
    if (!call.Has(0)) {
        seed = std::uint32_t(RandomBetween(0, SeedMask));
        return {};
    }
    const auto high = std::uint32_t(std::bit_cast<std::uint64_t>(ToDouble(call[0])) >> 32);
    // Both halves of the Double's upper 32 bits are folded together. Randomize 1 has 0x3FF00000
    // there, so 0x3FF0 lands above the kept low byte.
    seed = (seed & 0xFF) | (((high & 0xFFFF) ^ (high >> 16)) << 8);
    return {};
}

TVariant Rgb(const TCall& call)
{
    // A channel above 255 counts as 255, and a negative one raises an error. RGB(255, 128, 0) is
    // 255 + 128 * 256 = 33023.
    const auto channel = [&](int index) { return std::min(call.Within(index, 0), 255) << 8 * index; };
    return channel(0) | channel(1) | channel(2);
}

// clang-format off
constexpr TFunction Functions[] = {
    {"Abs", 1, 1, First, Abs},
    {"Sgn", 1, 1, None, Sgn},
    {"Int", 1, 1, First, QUILLAX_FUNCTION { return Rounded(call[0], [](double x) { return std::floor(x); }); }},
    {"Fix", 1, 1, First, QUILLAX_FUNCTION { return Rounded(call[0], [](double x) { return std::trunc(x); }); }},
    {"Round", 1, 2, First, QUILLAX_FUNCTION { return call[0].Type() == VT_BOOL ? call[0].Value() : Round(call); }},
    {"Sqr", 1, 1, None, QUILLAX_FUNCTION { return InDomain(std::sqrt(ToDouble(call[0]))); }},
    {"Log", 1, 1, None, QUILLAX_FUNCTION { return InDomain(std::log(ToDouble(call[0]))); }},
    {"Exp", 1, 1, None, QUILLAX_FUNCTION { return MakeDouble(std::exp(ToDouble(call[0]))); }},
    {"Sin", 1, 1, None, QUILLAX_FUNCTION { return std::sin(ToDouble(call[0])); }},
    {"Cos", 1, 1, None, QUILLAX_FUNCTION { return std::cos(ToDouble(call[0])); }},
    {"Tan", 1, 1, None, QUILLAX_FUNCTION { return std::tan(ToDouble(call[0])); }},
    {"Atn", 1, 1, None, QUILLAX_FUNCTION { return std::atan(ToDouble(call[0])); }},
    {"Rnd", 0, 1, None, Rnd},
    {"Randomize", 0, 1, None, Randomize},
    {"RGB", 3, 3, None, Rgb},
};
// clang-format on

} // namespace

std::span<const TFunction> MathFunctions()
{
    return Functions;
}

} // namespace Quillax::VBScript
