/*
 * Measures the time from a start date to an end date and stores it in a variable. Execute reads
 * the start from a variable, EndDate takes the end from the clock or from a second variable, and
 * the difference in milliseconds goes on as text through GetFormattedResult or as a whole number
 * through WholeUnits. Store then checks the type of the result variable before it writes.
 */
#include "PlugIns/FileAndMiscPackage/Dates/DateDiffAction.h"

#include "Platform/Text/Format.h"

namespace Quillax {

namespace {

/// A year has 365.25 days, and a month is a twelfth of it.
std::int64_t WholeUnits(std::chrono::milliseconds span, TResultType unit)
{
    // Multiplying before dividing keeps the quarter day: 86,400,000 * 1461 / 4 is 31,557,600,000
    // ms, while 1461 / 4 alone would be cut to 365.
    constexpr std::int64_t Year = MSecsPerDay * 1461 / 4;
    constexpr std::array<std::int64_t, 7> Lengths{Year, Year / 12, MSecsPerDay, 3'600'000, 60'000, 1000, 1};
    // The sign is dropped and the remainder cut off, so 36 hours either way give 1 day. Formatted
    // has no length here; Execute handles it first.
    return std::abs(span.count()) / Lengths.at(std::size_t(unit) - std::size_t(TResultType::Years));
}

} // namespace

void TDateDiffAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.datetime.diff").ActionName("Get DateTime Difference");
    type.Property("StartDateVariableName", &Self::StartDateVariableName);
    type.Property("EndDateVariableName", &Self::EndDateVariableName);
    type.Property("EndDateSource", &Self::EndDateSource);
    type.Property("ResultVariableName", &Self::ResultVariableName);
    type.Property("ResultType", &Self::ResultType);
    type.Property("TimeFormat", &Self::TimeFormat);
}

bool TDateDiffAction::Execute()
{
    const QString startVariable = ExpandRequired("StartDateVariableName", StartDateVariableName).Value;
    const TDateTime start = GetVariableValue(startVariable).ToDateTime();
    const TDateTime end = EndDate();
    const QString variable = ExpandRequired("ResultVariableName", ResultVariableName).Value;

    // Negative when the end lies before the start; the formatted text keeps that sign.
    const std::chrono::milliseconds span(DateTimeToMilliSeconds(end) - DateTimeToMilliSeconds(start));
    if (ResultType == TResultType::Formatted)
        return Store(variable, TVariableType::btString, GetFormattedResult(span));
    return Store(variable, TVariableType::btInteger, WholeUnits(span, ResultType));
}

TDateTime TDateDiffAction::EndDate()
{
    if (EndDateSource == TEndDateSource::dsNow)
        return Now();
    const TExpandedText variable = Expand("EndDateVariableName", EndDateVariableName);
    if (GetVariableType(variable.Value) != TVariableType::btDateTime)
        throw EFailAction(Format("Variable [%s] type is not DateTime", variable.Masked));
    return GetVariableValue(variable.Value).ToDateTime();
}

bool TDateDiffAction::Store(const QString& variable, TVariableType type, const TVariant& value)
{
    // The variable must have just the type of the result, or be a Variant.
    if (!TVariableTypes{type, TVariableType::btVariant}.Contains(GetVariableType(variable)))
        return Fail(Format("Variable [%s] type is not %s or Variant", variable, TVariableTypeHelper::Name(type)));
    SetVariable(variable, value);
    return Succeed(Format("Variable [%s] set to [%s].", variable, value.ToString()));
}

} // namespace Quillax
