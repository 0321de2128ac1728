/*
 * Walks the action trees of a project's action lists around loading and saving. One pass takes out
 * user-defined actions with an empty type ID, one gives the actions their collapsed state,
 * breakpoints and dynamic properties, and one collects collapsed state and breakpoints again.
 * Collapsed nodes are matched by object ID, so an action has to keep its ID between saving and
 * loading.
 */
#include "Core/Application/ActionSideData.h"

#include "Core/Interfaces/Project.h"
#include "Core/Project/DebuggingInfo.h"
#include "Core/Project/RootAction.h"
#include "Core/Project/TargetCollection.h"
#include "Platform/Base/SupportsCache.h"

#include <algorithm>

namespace Quillax {

namespace {

void ForEachAction(IJQProject& project, const std::function<void(TJQAction&)>& visit)
{
    for (const auto& list : project.GetActionLists()->Lists())
        ForEachAction(list->GetRootAction(), visit);
}

/// A user-defined action whose definition was not found.
class TUndefinedActionTest {
public:
    bool operator()(const TJQAction& action) { return FCustom(action) && action.GetActionTypeID().isEmpty(); }

private:
    TSupportsCache<const IJQCustomUserAction> FCustom;
};

// Stops at the first hit. The parent itself is not tested, so a list's root action does not count.
bool HoldsUndefinedActions(const TJQAction& parent, TUndefinedActionTest& isUndefined)
{
    return std::ranges::any_of(parent.ChildActions(), [&](const TRef<TJQAction>& action) {
        return isUndefined(*action) || HoldsUndefinedActions(*action, isUndefined);
    });
}

// Works depth first: undefined actions inside an undefined one are reported and removed before it.
void RemoveUndefinedActions(TJQAction& parent, const TJQAPDefnNotFoundProc& notFound, TUndefinedActionTest& isUndefined)
{
    // The copy keeps the loop valid while RemoveChildAction changes the parent's own list.
    const auto children = parent.ChildActions();
    for (const auto& action : children) {
        RemoveUndefinedActions(*action, notFound, isUndefined);
        if (!isUndefined(*action))
            continue;
        // Without a callback this stays false and the action is dropped silently. When the
        // callback sets it, the exception ends the pass, and removals already made stand.
        bool raise = false;
        if (notFound)
            notFound(action->InternalGetActionName(), raise);
        if (raise)
            throw Exception("JQAP Definition not found for action: " + action->InternalGetActionName());
        parent.RemoveChildAction(*action);
    }
}

} // namespace

void CheckForCustomActionsMissingDefn(IJQProject& project, const TJQAPDefnNotFoundProc& notFound)
{
    // Most lists have none, and are only looked through: the removal walks a copy of each list of children, which
    // touched the counts of every action twice.
    TUndefinedActionTest isUndefined;
    for (const auto& list : project.GetActionLists()->Lists())
        if (TJQAction& root = *list->GetRootAction(); HoldsUndefinedActions(root, isUndefined))
            RemoveUndefinedActions(root, notFound, isUndefined);
}

void LoadActionSideData(IJQProject& project)
{
    const QStringList collapsedIDs = project.ProjectInfoGetCollapsedNodeStates();
    const auto breakPoints = project.ProjectDebuggingInfo().GetBreakpoints();
    // Freshly read actions are open, stop nowhere and have no stored values: a large project need not be walked.
    if (collapsedIDs.isEmpty() && breakPoints->GetCount() == 0 && !project.ProjectInfoHasActionValues())
        return;
    const TNameSet collapsed(collapsedIDs.begin(), collapsedIDs.end());
    ForEachAction(project, [&](TJQAction& action) {
        // Assigned either way, so an action missing from the set ends up open.
        action.NodeCollapsed = collapsed.contains(action.GetObjectID());
        if (auto breakPoint = breakPoints->GetByAction(action))
            action.AssignBreakPoint(std::move(breakPoint));
        action.LoadDynamicProperties();
    });
}

void SaveActionSideData(IJQProject& project)
{
    // The sorted set gives the IDs a steady order, whatever the order of the actions.
    std::set<QString, TNameLess> collapsed;
    const auto breakPoints = Create<TActionBreakPointList>();
    ForEachAction(project, [&](TJQAction& action) {
        if (action.NodeCollapsed)
            collapsed.insert(action.GetObjectID());
        if (auto breakPoint = action.GetBreakPoint())
            breakPoints->Add(std::move(breakPoint));
    });
    // Both results are handed over even when empty, so that the last removed breakpoint or
    // reopened node counts too.
    project.ProjectInfoSetCollapsedNodeStates({collapsed.begin(), collapsed.end()});
    project.ProjectDebuggingInfo().SetBreakpoints(*breakPoints);
}

} // namespace Quillax
