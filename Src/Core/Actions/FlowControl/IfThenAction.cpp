/*
 * Evaluates terms, each made of a left value, an operator and a right value, and joins them all by
 * "and" or by "or". Execute logs the terms and has EvaluateTerms go through them in order;
 * EvaluateTerm expands both sides and compares them, and the joined result goes to Decide. The
 * three lists behind the terms must be equally long before they are indexed, which GetTermCount
 * sees to.
 */
#include "Core/Actions/FlowControl/IfThenAction.h"

#include "Core/Actions/FlowControl/LogTitle.h"
#include "Core/Lumexa/References.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

namespace {

// Only lengthens a list; one that is long enough stays as it is.
void Pad(TStrings& lines, int count, const QString& filler = {})
{
    while (lines.Count() < count)
        lines.Add(filler);
}

QString Shortened(const QString& text)
{
    // A text of 34 characters becomes its first 30 and three dots, 33 in all, while one of 33
    // stays whole.
    return text.size() > 33 ? text.left(30) + "..." : text;
}

} // namespace

void TJQIfThenAction::Describe(TClassBuilder<Self>& type)
{
    const auto storage = [&](const QString& name, TStrings Self::*list) {
        type.Property(
                name, [list](Self& action) { return (action.*list).Text(); },
                [list](Self& action, const QString& text) { (action.*list).SetText(text); })
            .Hidden();
    };
    // Maps a property to the first line of a list and leaves the other lines alone. It is not
    // stored, because the list's own text already holds that line.
    const auto firstLine = [&](const QString& name, TStrings Self::*list) {
        type.Property(
                name, [list](Self& action) { return (action.*list).Lines().value(0); },
                [list](Self& action, const QString& text) {
                    Pad(action.*list, 1);
                    (action.*list).Set(0, text);
                })
            .NotStored();
    };

    type.SerializeAs("action.ifthen").ActionName("If .. Then").Help(2900, "IfThenAction.html");
    type.Property("ExpandActionLogTitle").Default(false);
    storage("LHSStorageString", &Self::LHSValues);
    storage("RHSStorageString", &Self::RHSValues);
    storage("OperatorsStorageString", &Self::FOperators);
    type.Property("LHSValues", &Self::LHSValues).ReadOnly();
    type.Property("RHSValues", &Self::RHSValues).ReadOnly();
    type.Property("TermJoiner", &Self::TermJoiner);
    type.Property("ShortCircuitEvaluation", &Self::ShortCircuitEvaluation);
    type.Property("ResultInLogTitle", &Self::ResultInLogTitle);

    // Older projects have just one term.
    firstLine("Value1", &Self::LHSValues);
    firstLine("Value2", &Self::RHSValues);
    type.Property(
            "Operator", [](Self& action) { return action.GetOperators(0); },
            [](Self& action, TJQIfOperator op) { action.SetOperators(0, op); })
        .NotStored();
}

bool TJQIfThenAction::Execute()
{
    // Counting also levels the lists, so the expression logged below shows an operator for each
    // term.
    if (GetTermCount() == 0)
        return Fail("Error : No terms specified for evaluation.");
    LogInfo("Expression:");
    LogInfo("     If " + FormatTerms("( %s %s %s ) ").join(TermJoiner == TJQIfTermJoiner::jwOr ? "or " : "and "));
    LogInfo("Expanded Values:");

    bool result = false;
    try {
        result = EvaluateTerms();
    } catch (const EFailAction&) {
        // Caught ahead of the general handler, which would turn it into an ordinary failure with a
        // message of its own.
        throw;
    } catch (const std::exception& error) {
        return Fail("Error : " + MessageOf(error));
    }

    if (ResultInLogTitle)
        AppendToLogTitle(*this, Format("  [ %s ]", BoolToStr(result)));
    LogSuccess(result ? "Expression evaluated True - child actions will be run"
                      : "Expression evaluated False - child actions will be skipped");
    return Decide(result);
}

bool TJQIfThenAction::EvaluateTerms()
{
    // One true term settles an "or", and one false term an "and".
    const bool settling = TermJoiner == TJQIfTermJoiner::jwOr;
    bool isSettled = false;
    // With "or" and the results false, true, false, the second term settles the matter and the
    // third is skipped. Without short circuit the third is still expanded and logged, but cannot
    // change the result.
    for (int term = 0; term < GetTermCount() && !(isSettled && ShortCircuitEvaluation); ++term)
        isSettled |= EvaluateTerm(term) == settling;
    // With "and" and the results true, true, nothing has settled, and false == false gives true.
    // One false term settles it, and true == false gives false.
    return isSettled == settling;
}

bool TJQIfThenAction::EvaluateTerm(int term)
{
    const auto left = Expand(Format("Term %d left hand value", term + 1), LHSValues[term]);
    const auto right = Expand(Format("Term %d rigth and value", term + 1), RHSValues[term]);
    const TJQIfOperator op = GetOperators(term);

    // Operators that do not order are tested on the expanded texts alone. The test uses the real
    // values, while the log gets the masked ones.
    if (!IsOrdering(op)) {
        const bool holds = TestText(left.Value, op, right.Value);
        LogInfo(Format("     \"%s\" %s \"%s\"", Shortened(left.Masked), OperatorText(op), Shortened(right.Masked)));
        return holds;
    }

    // When the variables give no comparison, the expanded values are compared, and the type found
    // for them is named in the log.
    const TComparison comparison = TryVariableComparison(term).value_or(TComparison::Of(left.Value, right.Value));
    const bool holds = comparison.Satisfies(op);
    LogInfo(Format("     %s %s %s  [%s comparison evaluates %s]", Shortened(left.Masked), OperatorText(op),
                   Shortened(right.Masked), ComparisonTypeName(comparison.Type), holds ? "true" : "false"));
    return holds;
}

/// Two date-time variables are compared by value, since their texts may be in any format.
std::optional<TComparison> TJQIfThenAction::TryVariableComparison(int term) const
{
    const auto isDateTime = [this](const QString& name) {
        // The empty name is ruled out first, so no type is asked for where a side gives no
        // variable name.
        return !name.isEmpty() && GetVariableType(name) == TVariableType::btDateTime;
    };
    const QString left = SoleReferenceName(LHSValues[term]);
    const QString right = SoleReferenceName(RHSValues[term]);
    if (!isDateTime(left) || !isDateTime(right))
        return {};
    return TComparison{TJQIfComparisonType::ctDateTime,
                       GetVariableValue(left).ToDateTime().Days <=> GetVariableValue(right).ToDateTime().Days};
}

int TJQIfThenAction::GetTermCount()
{
    // With 3 left values, 1 operator and 2 right values the count is 3: two "=" operators and one
    // empty right value are added.
    const int count = std::max({LHSValues.Count(), FOperators.Count(), RHSValues.Count()});
    Pad(LHSValues, count);
    Pad(FOperators, count, u"="_s);
    Pad(RHSValues, count);
    return count;
}

void TJQIfThenAction::SetOperators(int term, TJQIfOperator op)
{
    // Setting term 2 when there is one operator first adds two "=" lines, so that index 2 exists.
    Pad(FOperators, term + 1, u"="_s);
    FOperators.Set(term, OperatorText(op));
}

void TJQIfThenAction::DeleteTerm(int term)
{
    // The count levels the lists, so the term can then be deleted from all three at the same
    // index.
    if (term >= GetTermCount())
        return;
    for (TStrings* list : {&LHSValues, &FOperators, &RHSValues})
        list->Delete(term);
}

QStringList TJQIfThenAction::FormatTerms(const QString& format) const
{
    QStringList terms;
    // Being const, this cannot pad the lists; it goes by the longest, and value() gives an empty
    // text for a missing line.
    for (int term = 0; term < std::max({LHSValues.Count(), FOperators.Count(), RHSValues.Count()}); ++term)
        terms.append(Format(format, LHSValues.Lines().value(term), OperatorText(GetOperators(term)),
                            RHSValues.Lines().value(term)));
    return terms;
}

QString TJQIfThenAction::GetFormattedDescription() const
{
    return "If" + FormatTerms(" [%s] %s [%s]").join(TermJoiner == TJQIfTermJoiner::jwOr ? "  or " : "  and ");
}

} // namespace Quillax
