#include "Core/Stepping/ExceptionFrame.h"

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/FlowControl.h"

#include <algorithm>

namespace Quillax {

using enum TJQActionType;
using enum TJQExceptionBlockType;

namespace {

TRef<TJQAction> BlockSibling(const TJQAction& action, TRef<TJQAction> (TJQAction::*neighbour)() const)
{
    auto sibling = (action.*neighbour)();
    while (sibling && (!sibling->Enabled || sibling->IsComment()))
        sibling = (*sibling.*neighbour)();
    return sibling;
}

} // namespace

TRef<TJQAction> NextBlockSibling(const TJQAction& action)
{
    return BlockSibling(action, &TJQAction::GetNextSibling);
}

TRef<TJQAction> PreviousBlockSibling(const TJQAction& action)
{
    return BlockSibling(action, &TJQAction::GetPrevSibling);
}

TJQExceptionFrame::TJQExceptionFrame(const TRef<TJQAction>& tryAction) : FTryAction(tryAction)
{
    auto next = NextBlockSibling(*tryAction);
    const auto take = [&](TJQActionType type) -> TRef<TJQAction> {
        if (!next || next->GetActionType() != type)
            return nullptr;
        return std::exchange(next, NextBlockSibling(*next));
    };
    FCatchAction = take(atCatchAction);
    FFinallyAction = take(atFinallyAction);
    if (FCatchAction || FFinallyAction)
        FEndAction = take(atEndAction);
}

bool TJQExceptionFrame::StartBlock(TJQAction& action)
{
    if (&action == FTryAction.get()) {
        FCurrentBlock = ebTry;
        if (FCatchAction)
            As<IJQCatchAction>(*FCatchAction).SetException(false);
    } else if (&action == FCatchAction.get()) {
        FCurrentBlock = ebCatch;
    } else if (&action == FFinallyAction.get()) {
        FCurrentBlock = ebFinally;
    } else if (&action == FEndAction.get()) {
        const TActionFailure failure = FPending ? FPending->Failure : TActionFailure{};
        As<IJQEndAction>(action).StoreErrors(failure.Description, failure.Errors);
    } else {
        return false;
    }
    return true;
}

TRef<TJQAction> TJQExceptionFrame::Handle(const TUnwind& unwind)
{
    if (unwind.Kind == TUnwind::TKind::Failure && FCurrentBlock == ebTry) {
        if (auto handler = HandleFailureOfTryBlock(unwind.Failure))
            return handler;
    }
    KeepPending(unwind);
    return FFinallyAction && FCurrentBlock != ebFinally ? FFinallyAction : FEndAction;
}

TRef<TJQAction> TJQExceptionFrame::HandleFailureOfTryBlock(const TActionFailure& failure)
{
    // The loops that the failure has broken out of must start afresh next time.
    FTryAction->ResetChildrenAtRuntime(false);
    if (FTryAction->GetRetryCount() < FTryAction->MaxRetryAttempts) {
        FTryAction->SetRetryCount(FTryAction->GetRetryCount() + 1);
        return FTryAction;
    }
    if (FCatchAction) {
        auto& handler = As<IJQCatchAction>(*FCatchAction);
        handler.SetErrors(failure.Description, failure.Errors);
        handler.SetException(true);
    }
    return FCatchAction;
}

void TJQExceptionFrame::KeepPending(const TUnwind& unwind)
{
    if (!FPending || unwind.Kind >= FPending->Kind)
        FPending = unwind;
    else if (unwind.Kind == TUnwind::TKind::Failure)
        FPending->StopResult = false; // The run still stops, but no longer with success.
}

bool TJQActionExceptionBlockStack::Enter(const TRef<TJQAction>& action)
{
    switch (action->GetActionType()) {
    case atTryAction:
        // A retried Try keeps its frame.
        if (FFrames.empty() || FFrames.back().GetTryAction() != action) {
            action->SetRetryCount(0);
            FFrames.emplace_back(action);
        }
        [[fallthrough]];
    case atCatchAction:
    case atFinallyAction:
    case atEndAction:
        return !FFrames.empty() && FFrames.back().StartBlock(*action);
    default:
        return true;
    }
}

std::optional<TUnwind> TJQActionExceptionBlockStack::Pop()
{
    if (FFrames.empty())
        return {};
    auto pending = FFrames.back().GetPending();
    FFrames.back().GetTryAction()->SetRetryCount(0);
    FFrames.pop_back();
    return pending;
}

TRef<TJQAction> TJQActionExceptionBlockStack::Unwind(const TUnwind& unwind)
{
    while (!FFrames.empty()) {
        TJQExceptionFrame& frame = FFrames.back();
        if (unwind.Loop && !frame.GetTryAction()->IsUnder(*unwind.Loop))
            break;
        if (auto next = frame.Handle(unwind))
            return next;
        Pop();
    }
    return nullptr;
}

bool TJQActionExceptionBlockStack::HasPendingFailure() const
{
    return std::ranges::any_of(FFrames, [](const TJQExceptionFrame& frame) {
        return frame.GetPending() && frame.GetPending()->Kind == TUnwind::TKind::Failure;
    });
}

void TJQActionExceptionBlockStack::Clear()
{
    while (!FFrames.empty())
        Pop();
}

} // namespace Quillax
