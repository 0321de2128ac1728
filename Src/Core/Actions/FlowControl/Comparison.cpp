#include "Core/Actions/FlowControl/Comparison.h"

#include "Core/Utils/RegEx/RegEx.h"
#include "Platform/Base/Exception.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

using enum TJQIfOperator;
using enum TJQIfComparisonType;

namespace {

const QStringList OperatorTexts{"=",
                                "<>",
                                "<",
                                "<=",
                                ">",
                                ">=",
                                "matches Regular Expression",
                                "does not match Regular Expression",
                                "is in",
                                "is not in",
                                "is in CSV",
                                "is not in CSV",
                                "starts with",
                                "does not start with",
                                "ends with",
                                "does not end with"};

template <class TParse>
std::optional<std::partial_ordering> CompareAs(TParse parse, const QString& left, const QString& right)
{
    const auto first = parse(left);
    const auto second = first ? parse(right) : std::nullopt;
    if (!second)
        return {};
    return *first <=> *second;
}

bool MatchesPattern(const QString& text, const QString& pattern)
{
    try {
        return RegEx::IsMatch(text, pattern, {RegExOption::IgnoreCase});
    } catch (const std::exception& error) {
        throw Exception(Format("Could not evaluate expression \"%s\" : %s", pattern, MessageOf(error)));
    }
}

bool IsMember(const QString& text, QString list)
{
    return std::ranges::any_of(SplitLines(list.replace(u',', CRLF)),
                               [&](const QString& member) { return SameText(member, text); });
}

} // namespace

QString OperatorText(TJQIfOperator op)
{
    return OperatorTexts[int(op)];
}

TJQIfOperator ParseOperator(const QString& text)
{
    const QString name = Trim(text);
    if (name == u"matches RegExp")
        return coRegExpMatch;
    if (name == u"does not match RegExp")
        return coNotRegExpMatch;
    const auto index = OperatorTexts.indexOf(name);
    return index < 0 ? coEqual : TJQIfOperator(index);
}

QString ComparisonTypeName(TJQIfComparisonType type)
{
    static const QStringList names{"string", "integer", "floating point", "boolean", "datetime"};
    return names[int(type)];
}

TComparison TComparison::Of(const QString& left, const QString& right)
{
    if (const auto order = CompareAs(TryStrToInt64, left, right))
        return {ctInteger, *order};
    if (const auto order = CompareAs(TryStrToFloat, left, right))
        return {ctFloat, *order};
    if (const auto order = CompareAs(TryStrToBool, left, right))
        return {ctBoolean, *order};
    return {ctString, CompareText(left, right) <=> 0};
}

bool TComparison::Satisfies(TJQIfOperator op) const
{
    switch (op) {
    case coNotEqual:
        return Order != 0;
    case coLessThan:
        return Order < 0;
    case coLessThanOrEqual:
        return Order <= 0;
    case coGreaterThan:
        return Order > 0;
    case coGreaterThanOrEqual:
        return Order >= 0;
    default:
        return Order == 0;
    }
}

bool TestText(const QString& left, TJQIfOperator op, const QString& right)
{
    switch (op) {
    case coRegExpMatch:
        return MatchesPattern(left, right);
    case coIsSubstring:
        return !left.isEmpty() && right.contains(left);
    case coIsCSVMember:
        return IsMember(left, right);
    case coStartsWith:
        return StartsText(right, left);
    case coEndsWith:
        return EndsText(right, left);
    default: // Each negation follows the operator that it negates.
        return !TestText(left, TJQIfOperator(int(op) - 1), right);
    }
}

} // namespace Quillax
