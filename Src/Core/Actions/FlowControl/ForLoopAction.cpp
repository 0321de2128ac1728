/*
 * Counts from one bound to another, up or down by the sign of the step. BeforeFirstIteration reads
 * the bounds and sets the start value, GetCurrentValue logs and hands out the value of a pass,
 * AfterEachIteration reads the bounds again and adds the step, and NoMoreIterations compares the
 * value with the end. FValue keeps the count, also when a loop variable holds it as well.
 */
#include "Core/Actions/FlowControl/ForLoopAction.h"

#include "Core/Actions/FlowControl/LogTitle.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace Quillax {

namespace {

/// An ordinary integer wherever that will hold it.
TVariant ToVariant(std::int64_t value)
{
    // 5 becomes an int, while 3000000000 does not fit one and stays 64 bits wide.
    return std::in_range<int>(value) ? TVariant(int(value)) : TVariant(value);
}

QString BoundText(bool useVariable, const QString& variableName, int fixedValue)
{
    return useVariable ? variableName : IntToStr(fixedValue);
}

} // namespace

void TJQForLoop::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.forloop").ActionName("For Loop").Help(5020, "ForLoop.html").Group("For Loop");
    type.Property("FromValue", &Self::FromValue).Default(0).Caption("From Value").Help("From Value (integer)");
    type.Property("ToValue", &Self::ToValue).Default(0).Caption("To Value").Help("To Value (integer)");
    type.Property("StepValue", &Self::StepValue).Default(1).Caption("Step Value").Help("Step Value (integer)");
    type.Property("UseFromVariable", &Self::UseFromVariable)
        .Default(false)
        .Caption("Use From Variable")
        .Help("Use From Variable (instead of the From value)");
    type.Property("UseToVariable", &Self::UseToVariable)
        .Default(false)
        .Caption("Use To Variable")
        .Help("Use To Variable (instead of the To value)");
    type.Property("UseStepVariable", &Self::UseStepVariable)
        .Default(false)
        .Caption("Use Step Variable")
        .Help("Use Step Variable (instead of the Step value)");
    type.Property("FromVariable", &Self::FromVariable)
        .Caption("From Variable")
        .Help("Variable representing the From value");
    type.Property("ToVariable", &Self::ToVariable).Caption("To Variable").Help("Variable representing the To value");
    type.Property("StepVariable", &Self::StepVariable)
        .Caption("Step Variable")
        .Help("Variable respresenting the Step value");
    type.Property("SubtractOneFromVar", &Self::SubtractOneFromVar)
        .Default(false)
        .Caption("Subtract One From To Variable")
        .Help("Subtracts 1 From the value of the To variable");
    type.Property("LoopValueInLogTitle", &Self::LoopValueInLogTitle).Default(true);
}

void TJQForLoop::AfterConstruction()
{
    Inherited::AfterConstruction();
    // The loop can do without a variable, since FValue holds the count.
    VariableNotCompulsory = true;
}

bool TJQForLoop::BeforeFirstIteration()
{
    const std::int64_t from = ReadBounds();
    // A zero step cannot be divided by, so no count is set for it.
    if (FStep != 0) {
        // From 1 to 10 by 3 gives floor(9 / 3) + 1 = 4 passes: 1, 4, 7 and 10. Doubles keep the
        // 64-bit difference from overflowing, and the clamp keeps the cast to int in range.
        const double count = std::floor((double(FTo) - double(from)) / double(FStep)) + 1;
        SetIterationCount(int(std::clamp<double>(count, INT_MIN, INT_MAX)));
    }
    // A flag left from an earlier run would end this one at once.
    FOverflowed = false;
    SetLoopValue(from);
    return true;
}

TVariant TJQForLoop::GetCurrentValue()
{
    const std::int64_t value = GetLoopValue();
    LogSuccess(Format("Looping with %s set to %d", GetJQVariable(), value));
    if (LoopValueInLogTitle)
        AppendToLogTitle(*this, Format("  [ %s = %d ]", GetJQVariable(), value));
    return ToVariant(value);
}

void TJQForLoop::AfterEachIteration()
{
    // The start value is dropped here; only the end and the step matter after the first pass.
    ReadBounds();
    std::int64_t next = 0;
    // A value of INT64_MAX with a step of 1 has no successor, so the flag ends the loop and the
    // old value stays.
    FOverflowed = __builtin_add_overflow(GetLoopValue(), FStep.load(), &next);
    if (!FOverflowed)
        SetLoopValue(next);
}

bool TJQForLoop::NoMoreIterations() const
{
    // The end value still gets its pass: with To at 10 and a step of 1, 10 runs and 11 ends the
    // loop. A zero step is tested like an upward one.
    return GetExitLoopCalled() || FOverflowed || (FStep < 0 ? GetLoopValue() < FTo : GetLoopValue() > FTo);
}

std::int64_t TJQForLoop::ReadBounds()
{
    const std::int64_t to = ReadBound(UseToVariable, ToVariable, ToValue);
    // Turns a count into a last index: a To variable of 5 gives 4. A fixed end value is left
    // alone, and INT64_MIN has nothing below it.
    FTo = UseToVariable && SubtractOneFromVar && to > INT64_MIN ? to - 1 : to;
    const std::int64_t from = ReadBound(UseFromVariable, FromVariable, FromValue);
    FStep = ReadBound(UseStepVariable, StepVariable, StepValue);
    return from;
}

std::int64_t TJQForLoop::ReadBound(bool useVariable, const QString& variableName, int fixedValue) const
{
    if (!useVariable)
        return fixedValue;
    if (!IsVariableDefined(variableName))
        throw Exception(u"Variable not defined : "_s + variableName);
    const TVariant value = GetVariableValue(variableName);
    // Text is parsed as a 64-bit integer first; text that does not parse is left to the variant's
    // own conversion.
    const auto integer = value.IsString() ? TryStrToInt64(value.ToString()) : std::nullopt;
    return integer ? *integer : value.ToInt64();
}

std::int64_t TJQForLoop::GetLoopValue() const
{
    try {
        // What the children wrote to the variable counts as the current value; text that is no
        // integer falls back to FValue.
        if (!GetJQVariable().isEmpty())
            return StrToInt64Def(GetVariableValue(GetJQVariable()).ToStringDef(), FValue);
    } catch (const std::exception&) {
        // A variable that cannot be read does not steer the loop.
    }
    return FValue;
}

void TJQForLoop::SetLoopValue(std::int64_t value)
{
    if (!GetJQVariable().isEmpty())
        SetVariable(GetJQVariable(), ToVariant(value));
    FValue = value;
}

QString TJQForLoop::GetFormattedDescription() const
{
    const QString range =
        Format("For [ %s ] = [ %s ] To [ %s ]", GetJQVariable(), BoundText(UseFromVariable, FromVariable, FromValue),
               BoundText(UseToVariable, ToVariable, ToValue));
    if (!UseStepVariable && StepValue == 1)
        return range;
    return range + Format(" Step [ %s ]", BoundText(UseStepVariable, StepVariable, StepValue));
}

QString TJQForLoop::GetStatusText() const
{
    const QString text = Inherited::GetStatusText();
    if (!text.contains('('))
        return text;
    return (GetJQVariable().isEmpty() ? u"Loop "_s : GetJQVariable() + " = ") + IntToStr(GetLoopValue());
}

} // namespace Quillax
