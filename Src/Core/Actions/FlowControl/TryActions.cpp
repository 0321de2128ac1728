#include "Core/Actions/FlowControl/TryActions.h"

#include "Core/Stepping/ExceptionFrame.h"
#include "Platform/Text/Format.h"

namespace Quillax {

using enum TJQActionType;

namespace {

bool Is(const TRef<TJQAction>& action, TSet<TJQActionType> types)
{
    return action && types.Contains(action->GetActionType());
}

void Require(bool condition, const char* problem)
{
    if (!condition)
        throw EProjectStructure(problem);
}

} // namespace

void TJQExceptionBlockAction::Describe(TClassBuilder<Self>& type)
{
    type.Keywords("Try Catch Finally End").Help(3060, "trycatchfinally.html");
}

bool TJQExceptionBlockAction::Execute()
{
    CheckProjectStructure();
    return true;
}

bool TJQExceptionBlockAction::Validate(TJQActionValidationError& errors)
{
    try {
        CheckProjectStructure();
        return true;
    } catch (const EProjectStructure& error) {
        errors.AddError("Project Structure", error.Message());
        return false;
    }
}

// ----- Try

void TJQTryAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.try").ActionName("Try");
}

void TJQTryAction::CheckProjectStructure() const
{
    auto next = NextBlockSibling(*this);
    Require(Is(next, {atCatchAction, atFinallyAction}), "Next Sibling Action not Catch or Finally");
    if (Is(next, {atCatchAction}))
        next = NextBlockSibling(*next);
    if (Is(next, {atFinallyAction})) {
        next = NextBlockSibling(*next);
        Require(!Is(next, {atCatchAction}), "Catch Action must be before Finally Action");
    }
    Require(Is(next, {atEndAction}), "No Matching End Action Found");
}

bool TJQTryAction::Execute()
{
    CheckProjectStructure();
    if (GetRetryCount() > 0)
        LogInfo(Format("Retrying Try block (try %u of %u)...", GetRetryCount() + 1ULL, MaxRetryAttempts + 1ULL));
    return true;
}

// ----- Catch

void TJQExceptAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.catch").ActionName("Catch").Keywords("Try Catch Finally End Except");
    type.Property("ErrorsVariableName", &Self::ErrorsVariableName);
    type.Property("ErrorActionVariableName", &Self::ErrorActionVariableName);
    type.Property("AppendErrors", &Self::AppendErrors);
}

void TJQExceptAction::CheckProjectStructure() const
{
    Require(Is(PreviousBlockSibling(*this), {atTryAction}), "Previous Sibling not Try Action");
}

void TJQExceptAction::SetErrors(const QString& errorActionDescription, const QString& errors)
{
    FCaughtDescription = errorActionDescription;
    FCaughtErrors = errors;
}

bool TJQExceptAction::Execute()
{
    CheckProjectStructure();
    const QString errors = std::exchange(FCaughtErrors, {});
    if (!FException) {
        SetActionStatus(TJQActionStatus::bsCompletedSkipped);
        return true;
    }

    if (!ErrorsVariableName.isEmpty()) {
        const QString earlier = AppendErrors ? GetVariableAsString(ErrorsVariableName) : QString();
        SetVariable(ErrorsVariableName, earlier.isEmpty() ? errors : QString(earlier + CRLF + errors));
    }
    if (!ErrorActionVariableName.isEmpty())
        SetVariable(ErrorActionVariableName, FCaughtDescription);
    return true;
}

void TJQExceptAction::GetNextActionSource(TJQNextActionSourceState state, TJQNextAction& next)
{
    if (state == TJQNextActionSourceState::nsBeforeChildren && !std::exchange(FException, false))
        next = TJQNextAction::naDelegateToParent;
}

void TJQExceptAction::ResetBuildStatus()
{
    Inherited::ResetBuildStatus();
    FException = false;
}

// ----- Finally

void TJQFinallyAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.finally").ActionName("Finally");
}

void TJQFinallyAction::CheckProjectStructure() const
{
    Require(Is(PreviousBlockSibling(*this), {atTryAction, atCatchAction}), "Previous Sibling not Try or Except Action");
}

// ----- End

void TJQEndBlockAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.end").ActionName("End");
}

void TJQEndBlockAction::CheckProjectStructure() const
{
    Require(Is(PreviousBlockSibling(*this), {atCatchAction, atFinallyAction}),
            "Previous Sibling not Catch or Finally Action");
}

void TJQEndBlockAction::StoreErrors(const QString& errorActionDescription, const QString& errors)
{
    RelayErrors(errors, errorActionDescription);
}

// ----- Raise Exception

void TJQRaiseExceptionAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.raise").ActionName("Raise Exception").Keywords("Try Catch Finally End Throw Raise");
    type.Help(3190, "RaiseException.html");
    type.Property("ExceptionMessage", &Self::ExceptionMessage)
        .Caption("Exception Message")
        .Help("A message to store in the log when the action runs");
}

QString TJQRaiseExceptionAction::GetFormattedDescription() const
{
    return Format("%s [%s]", Inherited::GetFormattedDescription(), ExceptionMessage);
}

bool TJQRaiseExceptionAction::Execute()
{
    const TExpandedText message = Expand("ExceptionMessage", ExceptionMessage);
    if (!message.Value.isEmpty())
        LogError(message.Masked);
    return false;
}

} // namespace Quillax
