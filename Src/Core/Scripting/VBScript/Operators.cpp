#include "Core/Scripting/VBScript/Operators.h"

#include "Core/Scripting/VBScript/ByteText.h"
#include "Core/Scripting/VBScript/Conversions.h"

#include <cmath>

namespace Quillax::VBScript {
namespace {

using enum TOperator;

/// The numeric types from the narrowest; a result has the wider type of its operands.
enum class TRank { Byte, Integer, Long, Int64, Single, Double, Currency, Date };

TRank RankOf(const TVariant& number)
{
    static constexpr TVarType types[] = {VT_UI1, VT_I2, VT_I4, VT_I8, VT_R4, VT_R8, VT_CY, VT_DATE};
    return TRank(std::ranges::find(types, number.Type()) - types);
}

/// Holds every integer and currency amount exactly.
long double Exact(const TVariant& number)
{
    if (number.IsInteger())
        return number.ToInt64();
    return number.Type() == VT_CY ? number.ToCurrency() / 10000.0L : number.ToDouble();
}

/// A result that overflows its type is promoted to the next that holds it.
TVariant MakeNumber(long double value, TRank rank)
{
    const auto within = [value](long double least, long double most) { return value >= least && value <= most; };
    if (rank == TRank::Byte && within(0, UINT8_MAX))
        return std::uint8_t(value);
    if (rank <= TRank::Integer && within(INT16_MIN, INT16_MAX))
        return std::int16_t(value);
    if (rank <= TRank::Long && within(INT32_MIN, INT32_MAX))
        return int(value);
    if (rank == TRank::Int64 && within(INT64_MIN, INT64_MAX))
        return std::int64_t(value);
    if (rank == TRank::Single && std::isfinite(float(value)))
        return float(value);
    if (rank == TRank::Currency)
        return MakeCurrency(value);
    return rank == TRank::Date ? TVariant(MakeDate(double(value))) : MakeDouble(double(value));
}

TRank ResultRank(TOperator operation, TRank left, TRank right)
{
    const auto [narrow, wide] = std::minmax(left, right);
    if (wide == TRank::Single)
        return narrow == TRank::Long || narrow == TRank::Int64 ? TRank::Double : wide;
    if (operation == Divide || (operation == Subtract && narrow == TRank::Date))
        return TRank::Double;
    if (operation == Multiply && (wide == TRank::Date || narrow == TRank::Single || narrow == TRank::Double))
        return TRank::Double;
    return wide;
}

template <class TNumber>
TNumber Calculate(TOperator operation, TNumber left, TNumber right)
{
    if (operation == Divide && right == 0)
        Raise(left == 0 ? TError::Overflow : TError::DivisionByZero);
    return operation == Add        ? left + right
           : operation == Subtract ? left - right
           : operation == Multiply ? left * right
                                   : left / right;
}

TVariant Arithmetic(TOperator operation, const TVariant& left, const TVariant& right)
{
    const TRank rank = ResultRank(operation, RankOf(left), RankOf(right));
    const bool isExact = rank <= TRank::Int64 || rank == TRank::Currency;
    return MakeNumber(isExact ? Calculate(operation, Exact(left), Exact(right))
                              : Calculate(operation, left.ToDouble(), right.ToDouble()),
                      rank);
}

TVariant Exponentiate(double base, double exponent)
{
    const double power = std::pow(base, exponent);
    if (std::isnan(power) || (base == 0 && exponent < 0))
        Raise(TError::InvalidCall);
    return MakeDouble(power);
}

/// An operand of the operators that work on whole numbers: anything else is rounded to a Long.
struct TWhole {
    /// Empty takes part as a Long in the logical operators, and as an Integer in \ and Mod.
    explicit TWhole(const TVariant& operand, TRank emptyRank = TRank::Long)
    {
        const TVariant number = ToNumber(operand);
        Rank = operand.IsEmpty() ? emptyRank : number.IsInteger() ? RankOf(number) : TRank::Long;
        Value = number.IsInteger() ? number.ToInt64() : ToLong(number);
    }

    std::int64_t Value;
    TRank Rank;
};

TVariant DivideWhole(TOperator operation, TWhole left, TWhole right)
{
    if (right.Value == 0)
        Raise(TError::DivisionByZero);
    const __int128 dividend = left.Value;
    return MakeNumber(operation == Modulo ? dividend % right.Value : dividend / right.Value,
                      std::max(left.Rank, right.Rank));
}

std::int64_t CombineBits(TOperator operation, std::int64_t left, std::int64_t right)
{
    switch (operation) {
    case And:
        return left & right;
    case Or:
        return left | right;
    case Xor:
        return left ^ right;
    case Eqv:
        return ~(left ^ right);
    default:
        return ~left | right;
    }
}

/// "True", "False", "#TRUE#" and "#FALSE#" count as Booleans here.
TVariant LogicalOperand(const TVariant& value)
{
    const bool isTruth = value.IsString() && MatchText(value.ToString(), {u"True", u"False", u"#TRUE#", u"#FALSE#"});
    return isTruth ? TVariant(ToBoolean(value)) : value;
}

/// What Null may stand for beside `other`: no bits or all of them, in the other operand's type.
TVariant Assumed(const TVariant& other, bool unknown)
{
    switch (other.Type()) {
    case VT_BOOL:
        return unknown;
    case VT_UI1:
        return std::uint8_t(unknown ? UINT8_MAX : 0);
    case VT_I2:
        return std::int16_t(-int(unknown));
    default:
        return -int(unknown);
    }
}

TVariant Logical(TOperator operation, const TVariant& left, const TVariant& right)
{
    // A Byte implies Null as if Null had no bits: the result is the Byte's complement.
    if (operation == Imp && left.Type() == VT_UI1 && right.IsNull())
        return std::uint8_t(~left.ToInt32());
    if (left.IsNull() || right.IsNull()) {
        // Null is "unknown": there is an answer only where either truth value would give the same one.
        const auto assuming = [&](bool unknown) {
            return Logical(operation, left.IsNull() ? Assumed(right, unknown) : left,
                           right.IsNull() ? Assumed(left, unknown) : right);
        };
        const TVariant result = assuming(false);
        return !(left.IsNull() && right.IsNull()) && result == assuming(true) ? result : TVariant::Null();
    }
    const TWhole first(left), second(right);
    const std::int64_t bits = CombineBits(operation, first.Value, second.Value);
    if (left.Type() == VT_BOOL && right.Type() == VT_BOOL)
        return bits != 0;
    const TRank rank = std::max(first.Rank, second.Rank);
    return MakeNumber(rank == TRank::Byte ? bits & 0xFF : bits, rank);
}

template <class T>
int Order(const T& left, const T& right)
{
    return (right < left) - (left < right);
}

int CompareNumbers(const TVariant& left, const TVariant& right)
{
    if (left.IsInteger() && right.IsInteger())
        return Order(left.ToInt64(), right.ToInt64());
    if (left.Type() == VT_R4 || right.Type() == VT_R4)
        return Order(float(left.ToDouble()), float(right.ToDouble()));
    return Order(left.ToDouble(), right.ToDouble());
}

/// A text that ends in half a character compares as its bytes, so that a script that reads binary data byte by byte
/// tells `ChrB(1)` from `ChrB(2)`.
int CompareTexts(const TVariant& value, const TVariant& text)
{
    if (value.OddByte() || text.OddByte())
        return TByteText::Of(value).CompareBytes(TByteText::Of(text));
    return Order(ToText(value), text.ToString());
}

int CompareWithText(const TVariant& value, const TVariant& text, TLiterals literals)
{
    if (value.IsString() || value.IsEmpty() || (value.Type() == VT_BOOL && (literals.Left || literals.Right)))
        return CompareTexts(value, text);
    if (literals.Left && value.Type() != VT_BOOL)
        return CompareNumbers(value, value.Type() == VT_DATE ? TVariant(ToDate(text)) : ToNumber(text));
    if (literals.Right || value.IsArray())
        return CompareTexts(value, text);
    return -1;
}

bool Compare(TOperator operation, const TVariant& left, const TVariant& right, TLiterals literals)
{
    const int order = right.IsString()  ? CompareWithText(left, right, literals)
                      : left.IsString() ? -CompareWithText(right, left, {literals.Right, literals.Left})
                                        : CompareNumbers(ToNumber(left), ToNumber(right));
    if (order == 0)
        return operation == Equal || operation == LessOrEqual || operation == GreaterOrEqual;
    return operation == NotEqual || (order < 0 ? operation == Less || operation == LessOrEqual
                                               : operation == Greater || operation == GreaterOrEqual);
}

TVariant Join(const TVariant& left, const TVariant& right)
{
    if (left.IsNull() && right.IsNull())
        return TVariant::Null();
    TByteText joined = left.IsNull() ? TByteText() : TByteText::Of(left);
    const TByteText more = right.IsNull() ? TByteText() : TByteText::Of(right);
    CheckTextLength(joined.Characters.size() + more.Characters.size());
    joined.Append(more);
    return std::move(joined).ToVariant();
}

bool IsTextSum(const TVariant& left, const TVariant& right)
{
    return (left.IsString() && (right.IsString() || right.IsEmpty())) || (left.IsEmpty() && right.IsString());
}

TVariant ApplyToScalars(TOperator operation, const TVariant& left, const TVariant& right, TLiterals literals)
{
    if (operation == Concatenate || (operation == Add && IsTextSum(left, right)))
        return Join(left, right);
    if (operation >= And)
        return Logical(operation, LogicalOperand(left), LogicalOperand(right));
    if (left.IsNull() || right.IsNull())
        return TVariant::Null();
    if (operation >= Equal)
        return Compare(operation, left, right, literals);
    if (operation == Power)
        return Exponentiate(ToDouble(left), ToDouble(right));
    if (operation == IntegerDivide || operation == Modulo)
        return DivideWhole(operation, TWhole(left, TRank::Integer), TWhole(right, TRank::Integer));
    return Arithmetic(operation, ToNumber(left), ToNumber(right));
}

/// Integers and Longs, the counters and sums of most loops, are worked on without the general promotions, which give
/// the same results.
std::optional<TVariant> ApplyToShortIntegers(TOperator operation, const TVariant& left, const TVariant& right)
{
    const auto isShort = [](TVarType type) { return type == VT_I2 || type == VT_I4; };
    const TVarType leftType = left.Type(), rightType = right.Type();
    if (!isShort(leftType) || !isShort(rightType))
        return std::nullopt;
    const std::int64_t a = left.ToInt64(), b = right.ToInt64();
    std::int64_t result = 0;
    switch (operation) {
    case Add:
        result = a + b;
        break;
    case Subtract:
        result = a - b;
        break;
    case Multiply:
        result = a * b;
        break;
    case IntegerDivide:
    case Modulo:
        if (b == 0)
            Raise(TError::DivisionByZero);
        result = operation == Modulo ? a % b : a / b;
        break;
    case Equal:
        return a == b;
    case NotEqual:
        return a != b;
    case Less:
        return a < b;
    case Greater:
        return a > b;
    case LessOrEqual:
        return a <= b;
    case GreaterOrEqual:
        return a >= b;
    default:
        return std::nullopt;
    }
    if (leftType == VT_I2 && rightType == VT_I2 && result >= INT16_MIN && result <= INT16_MAX)
        return std::int16_t(result);
    if (result >= INT32_MIN && result <= INT32_MAX)
        return int(result);
    return double(result);
}

} // namespace

TVariant Apply(TOperator operation, const TVariant& left, const TVariant& right, TLiterals literals)
{
    if (auto result = ApplyToShortIntegers(operation, left, right))
        return *std::move(result);
    if (operation == Is) {
        if (!left.IsObject() || !right.IsObject())
            Raise(TError::ObjectRequired);
        return left.ToObject() == right.ToObject();
    }
    const TVariant first = ToScalar(left);
    return ApplyToScalars(operation, first, ToScalar(right), literals);
}

TVariant Negate(const TVariant& value)
{
    const TVariant scalar = ToScalar(value);
    if (scalar.IsNull())
        return scalar;
    const TVariant number = ToNumber(scalar);
    return MakeNumber(0 - Exact(number), std::max(RankOf(number), TRank::Integer));
}

TVariant Not(const TVariant& value)
{
    const TVariant operand = LogicalOperand(ToScalar(value));
    if (operand.Type() == VT_UI1)
        return std::uint8_t(~operand.ToInt32());
    return Logical(Xor, operand, true);
}

} // namespace Quillax::VBScript
