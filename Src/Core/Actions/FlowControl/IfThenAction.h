#pragma once

#include "Core/Actions/FlowControl/Comparison.h"
#include "Core/Actions/FlowControl/Decision.h"

namespace Quillax {

QUILLAX_ENUM(TJQIfTermJoiner, jwAnd, jwOr);

/// Runs its children when its terms hold. A term is the lines of the same index in three lists.
class TJQIfThenAction : public TDecision<TJQAction> {
    QUILLAX_CLASS(TJQIfThenAction, TJQAction);

public:
    TJQIfThenAction() { ExpandActionLogTitle = false; }

    TStrings LHSValues{QString()};
    TStrings RHSValues{QString()};
    TJQIfTermJoiner TermJoiner = TJQIfTermJoiner::jwOr;
    bool ShortCircuitEvaluation = true;
    bool ResultInLogTitle = true;

    /// Pads the three lists to the length of the longest.
    int GetTermCount();
    TJQIfOperator GetOperators(int term) const { return ParseOperator(FOperators.Lines().value(term)); }
    void SetOperators(int term, TJQIfOperator op);
    static QString GetOperatorString(TJQIfOperator op) { return OperatorText(op); }
    void DeleteTerm(int term);

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    /// Each term through a format that takes its three texts.
    QStringList FormatTerms(const QString& format) const;
    bool EvaluateTerms();
    bool EvaluateTerm(int term);
    std::optional<TComparison> TryVariableComparison(int term) const;

    TStrings FOperators{u"="_s};
};

} // namespace Quillax
