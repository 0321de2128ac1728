#pragma once

#include "Platform/Base/Enum.h"

#include <compare>

namespace Quillax {

QUILLAX_ENUM(TJQIfOperator, coEqual, coNotEqual, coLessThan, coLessThanOrEqual, coGreaterThan, coGreaterThanOrEqual,
             coRegExpMatch, coNotRegExpMatch, coIsSubstring, coNotSubstring, coIsCSVMember, coNotCSVMember,
             coStartsWith, coNotStartsWith, coEndsWith, coNotEndsWith);
QUILLAX_ENUM(TJQIfComparisonType, ctString, ctInteger, ctFloat, ctBoolean, ctDateTime);

/// What projects store and the log shows: "<=", "is in CSV".
QString OperatorText(TJQIfOperator op);
/// A text that names no operator means `coEqual`.
TJQIfOperator ParseOperator(const QString& text);
QString ComparisonTypeName(TJQIfComparisonType type);

/// How two values stand to each other, and as what they were compared.
struct TComparison {
    TJQIfComparisonType Type;
    std::partial_ordering Order;

    /// As the first of integer, float and Boolean that both texts are; else as text, ignoring case.
    static TComparison Of(const QString& left, const QString& right);
    /// For an ordering operator.
    bool Satisfies(TJQIfOperator op) const;
};

/// Whether it is one of the six that compare values. The others search text.
constexpr bool IsOrdering(TJQIfOperator op)
{
    return op <= TJQIfOperator::coGreaterThanOrEqual;
}

/// Applies one of the operators that search text. Raises for a bad regular expression.
bool TestText(const QString& left, TJQIfOperator op, const QString& right);

} // namespace Quillax
