// Drives a user-defined action's code as its base type asks, alike for every back end.

#include "Core/Actions/Custom/BaseUserAction.h"

#include "Core/Actions/Custom/CustomEnvironmentBlock.h"
#include "Core/Actions/Custom/Definitions/ActionDef.h"
#include "Core/Actions/Custom/ProgramRun.h"
#include "Core/Scripting/Contexts/DataObjects.h"
#include "Platform/Base/Finally.h"
#include "Platform/Text/Format.h"

namespace Quillax {

using enum TJQUserActionBaseType;

namespace {

// The two properties that the definition of an iterator has to have.
const QString LoopVariable = u"Variable"_s;
const QString FailIfNoIterations = u"FailIfNoIterations"_s;

template <class I>
const TRef<I>& Required(const TRef<I>& code, const char* whenMissing)
{
    if (!code)
        throw EMissingActionInterface(whenMissing);
    return code;
}

/// Puts `prefix`, if there is one, before the message of what `call` raises.
template <class TCall>
auto Prefixing(const char* prefix, TCall call)
{
    try {
        return call();
    } catch (const std::exception& error) {
        if (!prefix)
            throw;
        throw Exception(prefix + MessageOf(error));
    }
}

} // namespace

bool TJQBaseUserAction::Execute()
{
    FDecision = FTimedOut = false;
    if (GetActionTypeID().isEmpty())
        return Fail("Action Definition Missing for this Action!");
    try {
        if (!DoCustomExecute(*NewCall<ICustomActionExecuteContext>().Context))
            return false;
    } catch (const EFailAction&) {
        throw;
    } catch (const std::exception& error) {
        return Fail("Error executing action : " + MessageOf(error));
    }
    if (!FDecision && GetBaseActionType() == DecisionAction)
        SetActionStatus(TJQActionStatus::bsCompletedSkipped);
    return true;
}

bool TJQBaseUserAction::ExecuteCode(const TUserActionCode& code, ICustomActionExecuteContext& context)
{
    switch (GetActionDef()->GetBaseType()) {
    case ExecuteProgramAction:
        return ExecuteProgram(*Required(code.Program, FRules.NoProgramCode), context);
    case IteratorAction:
        return ExecuteIterator(*Required(code.Iterator, FRules.NoIteratorCode), context);
    case DecisionAction:
        FDecision = ExecuteStandard(Required(code.Standard, FRules.NoStandardCode), context);
        // A test that was cut short has decided nothing.
        return !IsTerminated();
    default:
        return ExecuteStandard(Required(code.Standard, FRules.NoStandardCode), context);
    }
}

bool TJQBaseUserAction::ValidateCode(const TUserActionCode& code, ICustomActionValidateContext& context)
{
    switch (GetActionDef()->GetBaseType()) {
    case ExecuteProgramAction:
        return Required(code.Program, FRules.NoProgramCode)->Validate(context);
    case IteratorAction:
        return Required(code.Iterator, FRules.NoIteratorCode)->Validate(context);
    default:
        return Required(code.Standard, FRules.NoStandardCode)->Validate(context);
    }
}

// ----- Standard actions and decisions

bool TJQBaseUserAction::ExecuteStandard(const TRef<ICustomAction>& code, ICustomActionExecuteContext& context)
{
    const auto setTerminateCode = [&](std::function<void()> terminate) {
        const std::lock_guard lock(FTerminateMutex);
        FTerminateCode = std::move(terminate);
    };
    setTerminateCode([&] { code->Terminate(context); });
    const TFinally done([&] { setTerminateCode(nullptr); });
    if (FRules.AsksCanTerminate)
        SetCanTerminate(code->GetCanTerminate());
    return !IsTerminated() && code->Execute(context);
}

void TJQBaseUserAction::TerminateAction()
{
    Inherited::TerminateAction();
    const std::lock_guard lock(FTerminateMutex);
    try {
        if (FTerminateCode && GetCanTerminate())
            FTerminateCode();
    } catch (const std::exception& error) {
        // The caller is the host's thread, which can do nothing about it.
        LogError("Error terminating action : " + MessageOf(error));
    }
}

// ----- Programs

bool TJQBaseUserAction::ExecuteProgram(ICustomExecuteAction& code, ICustomActionExecuteContext& context)
{
    FEnvironmentBlock = Create<TCustomEnvironmentBlock>();
    TProgramRun run(*this, FRules, code, context);
    run.Flags.LiveCapture = FRules.KeepsLiveCapture && FLiveCapture;
    const TFinally done([&] {
        FLiveCapture = run.Flags.LiveCapture;
        FEnvironmentBlock = nullptr;
    });
    return run.Execute(*FEnvironmentBlock, FTimedOut);
}

TRef<IInterface> TJQBaseUserAction::GetEnvironmentBlock() const
{
    return FEnvironmentBlock;
}

// ----- Loops

bool TJQBaseUserAction::ExecuteIterator(ICustomIteratorAction& code, ICustomActionExecuteContext& context)
{
    for (const QString& name : {LoopVariable, FailIfNoIterations})
        if (!HasProperty(name))
            return Fail("Iterator action invalid. " + name + " Property not found.");
    FIteratorCode = &code;
    FIteratorContext = &context;
    const TFinally done([&] {
        FIteratorCode = nullptr;
        FIteratorContext = nullptr;
    });
    return ExecuteLoopStep();
}

bool TJQBaseUserAction::BeforeFirstIteration()
{
    FIteratorList = Create<TStringsImpl>();
    const bool proceed = Prefixing(
        FRules.InitialiseFailure, [&] { return FIteratorCode->InitialiseIterator(*FIteratorContext, *FIteratorList); });
    if (proceed || FRules.CountsRefusedItems) {
        SetIterationCount(FIteratorList->List.Count());
        LogInfo(Format("Iterator initialised with %d items", GetIterationCount()));
    }
    return proceed;
}

TLoop::TLoopSettings TJQBaseUserAction::GetLoopSettings()
{
    TLoopSettings settings{.Variable = FPropertyStore->Find(LoopVariable)->Text};
    // The other two matter only at the start.
    if (GetCurrentIteration() == 1) {
        settings.FailIfNoIterations = FPropertyStore->Find(FailIfNoIterations)->GetValue().ToBool();
        settings.VariableNotCompulsory =
            settings.Variable.isEmpty() && !FIteratorCode->IsVariableCompulsory(*FIteratorContext);
    }
    return settings;
}

TVariant TJQBaseUserAction::GetCurrentValue()
{
    return Prefixing(FRules.CurrentValueFailure, [&] {
        return FIteratorCode->GetCurrentValue(*FIteratorContext, *FIteratorList, GetCurrentIteration());
    });
}

bool TJQBaseUserAction::IsLoopAction() const
{
    return GetBaseActionType() == IteratorAction;
}

QString TJQBaseUserAction::GetStatusText() const
{
    const QString text = Inherited::GetStatusText();
    return IsLoopAction() ? GetLoopStatusText(text) : text;
}

void TJQBaseUserAction::Reset()
{
    TLoop::Reset();
    FTimedOut = false;
}

void TJQBaseUserAction::GetNextActionSource(TJQNextActionSourceState state, TJQNextAction& next)
{
    const TJQUserActionBaseType base = GetBaseActionType();
    if (base == IteratorAction)
        GetLoopNextActionSource(state, next);
    else if (base == DecisionAction && !FDecision && state == TJQNextActionSourceState::nsBeforeChildren)
        next = TJQNextAction::naDelegateToParent;
}

} // namespace Quillax
