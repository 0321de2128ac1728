#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// An expected failure of a loop, whose message is logged as it is.
QUILLAX_EXCEPTION(EIteratorException, Exception);

/// What makes an action a loop, as a second base class of that action. The engine executes the action once for each
/// pass and once more to find the end. The action hands `Execute`, `GetNextActionSource`, `GetStatusText` and
/// `AddActionScripts` on to the four `…Loop…` operations (see `TJQBaseIterator`), and supplies the values.
class TLoop : public IJQIteratorAction, public IJQActionNeedsRuntimeReset {
public:
    /// Counts from 1.
    int GetCurrentIteration() const { return FCurrentIteration; }
    void SetCurrentIteration(int iteration) { Set(&TLoop::FCurrentIteration, iteration); }
    int GetIterationCount() const { return FIterationCount; }
    /// From then on the count is known.
    void SetIterationCount(int count);
    bool GetInitialised() const { return FInitialised; }
    bool GetExitLoopCalled() const { return FExitLoopCalled; }

    void ExitLoop() override { Set(&TLoop::FExitLoopCalled, true); }
    /// The next execution starts again from the first pass.
    void Reset() override;

protected:
    explicit TLoop(TJQAction& action) : FAction(action) {}

    void AddLoopScripts();
    bool ExecuteLoopStep();
    void GetLoopNextActionSource(TJQNextActionSourceState state, TJQNextAction& next);
    QString GetLoopStatusText(const QString& actionStatusText) const;

    struct TLoopSettings {
        QString Variable;
        bool VariableNotCompulsory = false;
        bool FailIfNoIterations = false;
    };
    virtual TLoopSettings GetLoopSettings() = 0;

    /// Prepares the values and, where it is known, their count. It fails by returning false or by raising.
    virtual bool BeforeFirstIteration() { return true; }
    /// The value of the current pass.
    virtual TVariant GetCurrentValue() = 0;
    /// A loop that does not know its count overrides this.
    virtual bool NoMoreIterations() const;
    /// Before the position moves on.
    virtual void AfterEachIteration() {}
    virtual void AfterLastIteration() {}
    /// Whether each value, and the end, are logged.
    virtual bool LogsIterations() const { return true; }
    /// Whether the values are names of files or folders, which a message shows escaped, as every message shows a name.
    virtual bool ValuesAreNames() const { return false; }
    /// Whether the OnAfterInitialisation event is run.
    virtual bool RunsAfterInitialisation() const { return true; }

private:
    /// Sets a field here and in the injected action, whose status text a studio shows.
    template <class T>
    void Set(std::atomic<T> TLoop::*field, T value)
    {
        this->*field = value;
        if (auto* mirror = Supports<TLoop>(FAction.GetInjectedAction().get()))
            mirror->Set(field, value);
    }

    /// Logs what `work` raises, after `introduction` unless it is an expected failure.
    bool Attempt(const std::function<void()>& work, const std::function<QString()>& introduction);
    bool Step();
    bool Start();
    void Initialise();
    void Advance();
    TJQNextAction BeginPass();
    void StoreCurrentValue(const QString& variable);
    void RunEvent(const QString& name, const char* parameter = "", int value = 0);

    TJQAction& FAction;
    std::atomic<bool> FInitialised = false;
    std::atomic<bool> FCountKnown = false;
    std::atomic<bool> FExitLoopCalled = false;
    std::atomic<int> FCurrentIteration = 0;
    std::atomic<int> FIterationCount = 0;
    bool FMustRestart = false; ///< The next execution is no further pass of the present round.
    bool FHasMovedOn = false;  ///< The present step has taken its position, which a retry must not take again.
    QString FPendingError;     ///< Of OnBeforeEachIteration, for the next execution to report.
};

using IJQInjectedIterator = TLoop;

} // namespace Quillax
