#pragma once

#include "Core/ActionBase/BaseIterator.h"

namespace Quillax {

/// Counts from a start value to an end value in steps. The count lives in the loop variable, where there is one, and
/// the bounds are read again after each pass, so the children can change any of them.
class TJQForLoop : public TJQBaseIterator {
    QUILLAX_CLASS(TJQForLoop, TJQBaseIterator);

public:
    int FromValue = 0;
    int ToValue = 0;
    int StepValue = 1;
    bool UseFromVariable = false;
    bool UseToVariable = false;
    bool UseStepVariable = false;
    TVariableName FromVariable;
    TVariableName ToVariable;
    TVariableName StepVariable;
    bool SubtractOneFromVar = false;
    bool LoopValueInLogTitle = true;

    void AfterConstruction() override;
    QString GetFormattedDescription() const override;
    QString GetStatusText() const override;

protected:
    bool BeforeFirstIteration() override;
    TVariant GetCurrentValue() override;
    void AfterEachIteration() override;
    bool NoMoreIterations() const override;

private:
    /// Answers From.
    std::int64_t ReadBounds();
    std::int64_t ReadBound(bool useVariable, const QString& variableName, int fixedValue) const;
    std::int64_t GetLoopValue() const;
    void SetLoopValue(std::int64_t value);

    // The host's thread reads these for the status text.
    std::atomic<std::int64_t> FValue = 0;
    std::atomic<std::int64_t> FTo = 0;
    std::atomic<std::int64_t> FStep = 1;
    /// The next value lay beyond 64 bits, and so beyond any end value.
    std::atomic<bool> FOverflowed = false;
};

} // namespace Quillax
