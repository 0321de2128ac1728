#pragma once

// Try, Catch, Finally and End stand side by side; the first three hold their blocks as children. The runner's frames
// (see Stepping/ExceptionFrame.h) decide which of them runs when.

#include "Core/Actions/FlowControl/ErrorRelay.h"
#include "Core/Actions/FlowControl/FlowControlAction.h"
#include "Core/Interfaces/FlowControl.h"

namespace Quillax {

/// The actions of a Try construct do not stand in the right order.
QUILLAX_EXCEPTION(EProjectStructure, EFailAction);

class TJQExceptionBlockAction : public TJQFlowControlAction {
    QUILLAX_CLASS(TJQExceptionBlockAction, TJQFlowControlAction);

protected:
    /// Raises `EProjectStructure`.
    virtual void CheckProjectStructure() const = 0;
    bool Execute() override;
    bool Validate(TJQActionValidationError& errors) override;
};

class TJQTryAction : public TJQExceptionBlockAction, public IJQTryAction, public IJQActionNeedsRuntimeReset {
    QUILLAX_CLASS(TJQTryAction, TJQExceptionBlockAction);

public:
    TJQActionType GetActionType() const override { return TJQActionType::atTryAction; }
    void Reset() override { SetRetryCount(0); }

protected:
    void CheckProjectStructure() const override;
    bool Execute() override;
};

class TJQExceptAction : public TJQExceptionBlockAction, public IJQCatchAction {
    QUILLAX_CLASS(TJQExceptAction, TJQExceptionBlockAction);

public:
    TVariableName ErrorsVariableName;
    TVariableName ErrorActionVariableName;
    bool AppendErrors = false;

    TJQActionType GetActionType() const override { return TJQActionType::atCatchAction; }
    void SetException(bool occurred) override { FException = occurred; }
    bool GetException() const override { return FException; }
    void SetErrors(const QString& errorActionDescription, const QString& errors) override;
    void GetNextActionSource(TJQNextActionSourceState state, TJQNextAction& next) override;
    void ResetBuildStatus() override;

protected:
    void CheckProjectStructure() const override;
    bool Execute() override;

private:
    bool FException = false;
    QString FCaughtErrors;
    QString FCaughtDescription;
};

class TJQFinallyAction : public TJQExceptionBlockAction, public IJQFinallyAction {
    QUILLAX_CLASS(TJQFinallyAction, TJQExceptionBlockAction);

public:
    TJQActionType GetActionType() const override { return TJQActionType::atFinallyAction; }

protected:
    void CheckProjectStructure() const override;
};

class TJQEndBlockAction : public TErrorRelay<TJQExceptionBlockAction>, public IJQEndAction {
    QUILLAX_CLASS(TJQEndBlockAction, TJQExceptionBlockAction);

public:
    TJQActionType GetActionType() const override { return TJQActionType::atEndAction; }
    void StoreErrors(const QString& errorActionDescription, const QString& errors) override;

protected:
    void CheckProjectStructure() const override;
};

/// Always fails, with a message of the user's.
class TJQRaiseExceptionAction : public TJQFlowControlAction {
    QUILLAX_CLASS(TJQRaiseExceptionAction, TJQFlowControlAction);

public:
    QString ExceptionMessage = u"Exception raised"_s;

    bool GetIsErrorFatal() const override { return false; }
    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;
};

} // namespace Quillax
