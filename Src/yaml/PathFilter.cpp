/*
 * Compiles the filter part of a path into nested function objects. TFilterParser reads through the
 * caller's reader: Or calls And, And calls Term, and Term reads a negation, a group or a
 * comparison. Operands become functions from item and root to a value, and comparisons take two
 * such values. Syntax errors surface while the path is compiled, whereas a path operand that finds
 * nothing just yields null when the filter runs.
 */
#include "Platform/Text/Numbers.h"
#include "yaml/Characters.h"
#include "yaml/PathReader.h"

#include <cmath>

namespace Quillax::Yaml {
namespace {

using TValue = const TRef<TYAMLValue>&;
using TOperand = std::function<TRef<TYAMLValue>(TValue item, TValue root)>;
using TComparison = bool (*)(TValue left, TValue right);

// Bounds the recursion, as each level of nesting and each further && or || passes through Term.
constexpr int MostTerms = 256;
constexpr char InvalidOperand[] = "Invalid operand in filter expression.";
constexpr QStringView WordEnds = u"\t )]";

double Number(TValue value)
{
    return value->IsFloat() ? value->AsFloat() : double(value->AsInteger());
}

/// Entries or characters.
qsizetype SizeOf(TValue value)
{
    return value->IsSequence() || value->IsMapping() ? value->GetCount() : value->AsString().size();
}

// Decides a filter that has no operator, such as ?(@.isbn). Zero, false and empty text or
// collections do not pass, while sets and timestamps do, even an empty set.
bool IsTruthy(TValue value)
{
    if (value->IsBoolean())
        return value->AsBoolean();
    return value->IsNumeric() ? Number(value) != 0 : value->IsSet() || value->IsTimeStamp() || SizeOf(value) > 0;
}

bool Equals(TValue left, TValue right)
{
    // Integers are compared exactly, since a double cannot hold every 64-bit value.
    if (left->IsInteger() && right->IsInteger())
        return left->AsInteger() == right->AsInteger();
    // The tolerance lets computed fractions match: 0.1 + 0.2 equals 0.3 here.
    if (left->IsNumeric() && right->IsNumeric())
        return std::abs(Number(left) - Number(right)) < 1e-10;
    // Values of different types are compared as text, so a number can equal a string with the same
    // spelling.
    if (left->GetValueType() != right->GetValueType() || left->IsString())
        return left->AsString() == right->AsString();
    // Nulls are equal and booleans compare by value. Other values of one type, such as two
    // sequences, are never equal here.
    return left->IsNull() || (left->IsBoolean() && left->AsBoolean() == right->AsBoolean());
}

bool Less(TValue left, TValue right)
{
    if (left->IsInteger() && right->IsInteger())
        return left->AsInteger() < right->AsInteger();
    // Anything but two numbers is ordered as text, where "10" comes before "9".
    return left->IsNumeric() && right->IsNumeric() ? Number(left) < Number(right)
                                                   : left->AsString() < right->AsString();
}

bool IsEmpty(TValue left, TValue right)
{
    return (SizeOf(left) == 0) == right->AsBoolean();
}

/// For the operators that are accepted but select nothing.
bool Never(TValue, TValue)
{
    return false;
}

// The order matters for symbols: Operator takes the first spelling that fits, so >= must precede >
// and <= must precede <, or the = would be left for the operand.
constexpr std::pair<QStringView, TComparison> Comparisons[] = {
    {u"==", Equals},
    {u"!=", [](TValue left, TValue right) { return !Equals(left, right); }},
    {u">=", [](TValue left, TValue right) { return Less(right, left) || Equals(left, right); }},
    {u"<=", [](TValue left, TValue right) { return Less(left, right) || Equals(left, right); }},
    {u">", [](TValue left, TValue right) { return Less(right, left); }},
    {u"<", Less},
    {u"=~", Never},
    {u"in", Never},
    {u"nin", Never},
    {u"contains", [](TValue left, TValue right) { return left->AsString().contains(right->AsString()); }},
    {u"size", [](TValue left, TValue right) { return SizeOf(left) == right->AsInteger(); }},
    {u"empty", IsEmpty}};

TOperand Literal(TYAMLScalar scalar)
{
    // The node is created once and shared by all evaluations of the filter.
    return [value = Create<TYAMLValue>(nullptr, std::move(scalar))](TValue, TValue) { return value; };
}

/// A path that is malformed, fails or finds nothing gives a null.
TOperand PathOperand(const QString& path, bool fromRoot)
try {
    // The text after @ or $ is compiled once as a path of its own: @.price becomes "$.price" and
    // starts at the item. A bare @ becomes "$" and gives the item itself.
    return [compiled = TYAMLPathProcessor('$' + path), fromRoot](TValue item, TValue root) {
        TRef<TYAMLValue> found;
        try {
            found = compiled.QuerySingle(fromRoot ? root : item);
        } catch (const Exception&) {
        }
        return found ? found : TYAMLValue::CreateNull();
    };
} catch (const EYAMLPathError&) {
    return Literal({TYAMLValueType::vtNull, {}});
}

class TFilterParser {
public:
    explicit TFilterParser(TPathReader& reader) : FReader(reader) {}

    TYAMLFilter Or()
    {
        const TYAMLFilter left = And();
        if (!FReader.Take(u"||"))
            return left;
        // The right side is parsed here, before the filter ever runs, but is evaluated only if the
        // left side fails. As And reads each side, a || b && c means a || (b && c).
        return [left, right = Or()](TValue item, TValue root) { return left(item, root) || right(item, root); };
    }

private:
    TYAMLFilter And()
    {
        const TYAMLFilter left = Term();
        if (!FReader.Take(u"&&"))
            return left;
        return [left, right = And()](TValue item, TValue root) { return left(item, root) && right(item, root); };
    }

    TYAMLFilter Term()
    {
        // Negations and groups count as well: !(@.a) uses up three terms.
        FReader.Require(++FTerms <= MostTerms, InvalidFilter);
        // Negates the whole next term, so !@.a == 1 means !(@.a == 1).
        if (FReader.Take(u"!"))
            return std::not_fn(Term());
        if (!FReader.Take(u"("))
            return Comparison();
        const TYAMLFilter inner = Or();
        FReader.Require(FReader.Take(u")"), MissingParenthesis);
        return inner;
    }

    bool AtTermEnd()
    {
        FReader.SkipBlanks();
        return FReader.IsEOF() || FReader.Current() == u')' || MatchText(FReader.Rest().left(2), {u"&&", u"||"});
    }

    TYAMLFilter Comparison()
    {
        const TOperand left = Operand();
        if (AtTermEnd())
            return [left](TValue item, TValue root) { return IsTruthy(left(item, root)); };
        const TComparison compare = Operator();
        // The operand of empty may be left out, and then true is assumed; "empty false" selects
        // what has content. AtTermEnd has skipped the blanks before Current is checked.
        const TOperand right =
            compare == IsEmpty && (AtTermEnd() || FReader.Current() == u']') ? Literal(true) : Operand();
        return [=](TValue item, TValue root) { return compare(left(item, root), right(item, root)); };
    }

    TComparison Operator()
    {
        // A word is read whole before it is compared, so "inside" is not taken for "in" with text
        // behind it. Symbols are matched directly in the input.
        const QStringView word = IsLetter(FReader.Current()) ? FReader.ReadUntil(WordEnds) : QStringView();
        for (const auto& [spelling, compare] : Comparisons)
            if (word.isEmpty() ? FReader.Accept(spelling) : SameText(word, spelling))
                return compare;
        throw EYAMLPathError("Invalid filter operator in YAML path.");
    }

    TOperand Operand()
    {
        FReader.SkipBlanks();
        const QChar c = FReader.Current();
        // The path ends at a blank, a parenthesis or an operator character, so @.price<10 needs no
        // blanks.
        if (FReader.Accept(u"@") || FReader.Accept(u"$"))
            return PathOperand(FReader.Current() == u'.' ? FReader.ReadUntil(u" )&|=!<>").toString() : QString(),
                               c == u'$');
        if (FReader.Accept(u"'") || FReader.Accept(u"\"")) {
            const QString text = FReader.ReadUntil(u"'\"").toString();
            FReader.Require(!FReader.Read().isNull(), MissingEndQuote);
            return Literal(text);
        }
        if (IsDigit(c) || c == u'-')
            return NumberLiteral();
        if (IsAnyOf(c, u"tfTF")) {
            // An unquoted word starting with t or f must be true or false; other text with these
            // initials needs quotes.
            const int truth = IndexText(FReader.ReadUntil(WordEnds), {u"false", u"true"});
            FReader.Require(truth >= 0, InvalidOperand);
            return Literal({TYAMLValueType::vtBoolean, BoolToStr(truth == 1)});
        }
        FReader.Require(IsLetter(c) || c == u'_', InvalidOperand);
        return Literal(
            FReader.ReadWhile([](QChar each) { return each.isLetterOrNumber() || each == u'_'; }).toString());
    }

    TOperand NumberLiteral()
    {
        const QStringView text = FReader.ReadWhile([](QChar c) { return IsDigit(c) || IsAnyOf(c, u".eE+-"); });
        if (const auto integer = TryStrToInt64(text))
            return Literal(*integer);
        const auto number = TryStrToFloat(text);
        // A number that is no integer needs a decimal point: 1.5e3 is accepted and 1e3 is not.
        FReader.Require(number && text.contains(u'.'), InvalidOperand);
        // A whole number becomes an integer, so 10.0 compares exactly with integers. The bound
        // keeps the conversion within the 64-bit range.
        const bool isWhole = std::abs(*number) < 1e15 && *number == std::trunc(*number);
        return isWhole ? Literal(std::int64_t(*number)) : Literal(*number);
    }

    TPathReader& FReader;
    int FTerms = 0;
};

} // namespace

TYAMLFilter ParseFilterExpression(TPathReader& reader)
{
    return TFilterParser(reader).Or();
}

} // namespace Quillax::Yaml
