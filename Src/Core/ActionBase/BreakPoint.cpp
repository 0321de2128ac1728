/*
 * Decides whether a run stops at an action, and keeps the ordered list in which an action's break
 * point is looked up by ID. A break point's fields sit in one struct behind a mutex, and readers
 * work on a copy of it, so an edit during a run cannot tear a value. The mutex covers that state,
 * not the list.
 */
#include "Core/ActionBase/BreakPoint.h"

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/Scripting.h"

namespace Quillax {

void TActionBreakPoint::SetCondition(const QString& text)
{
    // Drops one trailing line break only. A text that is nothing else becomes empty, which
    // `Evaluate` takes as no condition.
    Set(&TState::Condition, text.endsWith(CRLF) ? text.chopped(CRLF.size()) : text);
}

TActionBreakPoint::TState TActionBreakPoint::State() const
{
    const std::lock_guard lock(FMutex);
    return FState;
}

bool TActionBreakPoint::Evaluate(TJQAction& action)
{
    // Counts and copies under the lock, then releases it before the script runs. The mutex is not
    // recursive, so a script that touched this break point would otherwise block itself.
    const TState state = [&] {
        const std::lock_guard lock(FMutex);
        ++FState.HitCount;
        return FState;
    }();
    bool stops = true;
    if (!state.Condition.isEmpty()) {
        const TScriptEngineLease engine(RefTo(&action), state.Language);
        stops = engine->EvaluateScript("breakpoint", state.Condition, state.Language);
    }
    // A pass count replaces the condition's result: with 3, the first two evaluations give false
    // and the third and later ones true. The condition has still been run, so its errors surface
    // either way.
    return state.PassCount == 0 ? stops : state.HitCount >= state.PassCount;
}

TRef<TActionBreakPoint> TActionBreakPoint::Clone() const
{
    const auto clone = Create<TActionBreakPoint>();
    clone->FState = State();
    clone->FState.ActionID.clear();
    return clone;
}

TRef<TActionBreakPoint> TActionBreakPointList::GetByIndex(int index) const
{
    CheckListIndex(index, GetCount());
    return FBreakPoints[index];
}

TRef<TActionBreakPoint> TActionBreakPointList::GetByAction(const TJQAction& action) const
{
    // Asked for each action of a project that is opened, which mostly has no break points.
    if (FBreakPoints.empty())
        return nullptr;
    const auto found = std::ranges::find(FBreakPoints, action.GetObjectID(), &TActionBreakPoint::GetActionID);
    return found == FBreakPoints.end() ? nullptr : *found;
}

int TActionBreakPointList::IndexOf(const TRef<TActionBreakPoint>& breakPoint) const
{
    const auto found = std::ranges::find(FBreakPoints, breakPoint);
    return found == FBreakPoints.end() ? -1 : int(found - FBreakPoints.begin());
}

TRef<TActionBreakPoint> TActionBreakPointList::AddNewBreakPoint()
{
    return FBreakPoints.emplace_back(Create<TActionBreakPoint>());
}

int TActionBreakPointList::Add(TRef<TActionBreakPoint> breakPoint)
{
    FBreakPoints.push_back(std::move(breakPoint));
    return GetCount() - 1;
}

void TActionBreakPointList::AddList(const TActionBreakPointList& list)
{
    // The count is taken beforehand, so adding a list to itself doubles it once instead of running
    // on.
    for (int index = 0, count = list.GetCount(); index < count; ++index)
        Add(list.FBreakPoints[index]);
}

void TActionBreakPointList::Insert(TRef<TActionBreakPoint> breakPoint, int index)
{
    // One more than the count, since inserting at the end is allowed.
    CheckListIndex(index, GetCount() + 1);
    FBreakPoints.insert(FBreakPoints.begin() + index, std::move(breakPoint));
}

int TActionBreakPointList::Remove(const TRef<TActionBreakPoint>& breakPoint)
{
    const int index = IndexOf(breakPoint);
    if (index >= 0)
        FBreakPoints.erase(FBreakPoints.begin() + index);
    return index;
}

} // namespace Quillax
