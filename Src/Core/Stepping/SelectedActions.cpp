/*
 * Builds a list of copied actions that carries the IDs of the list they come from. Each selected
 * action is widened to its whole Try construct, cloned, tied to its original node by node, and
 * hung under the new root in the order of selection.
 */
#include "Core/Stepping/SelectedActions.h"

#include "Core/ActionBase/Action.h"
#include "Core/Project/ProjectProxy.h"
#include "Core/Project/Target.h"
#include "Core/Stepping/ExceptionFrame.h"

#include <unordered_set>

namespace Quillax {

namespace {

// Walks both trees by index, so the clone must keep the order of the original's children. The
// copy's count is the bound: a copy without children ends the walk at once.
void InjectOriginals(TJQAction& copy, const TRef<TJQAction>& original)
{
    copy.Inject(original);
    for (int index = 0; index < copy.GetChildActionCount(); ++index)
        InjectOriginals(*copy.GetChildAction(index), original->GetChildAction(index));
}

// Parts of the construct may be null here; the caller skips them.
std::vector<TRef<TJQAction>> WithItsConstruct(const TRef<TJQAction>& action)
{
    if (action->GetActionType() != TJQActionType::atTryAction)
        return {action};
    const TJQExceptionFrame frame(action);
    return {action, frame.GetCatchAction(), frame.GetFinallyAction(), frame.GetEndAction()};
}

} // namespace

TRef<TTarget> CreateListOfSelectedActions(const TRef<TProjectProxy>& proxy, const TTarget& list,
                                          std::span<const TRef<TJQAction>> actions, bool includeChildren)
{
    auto selection = Create<TTarget>();
    selection->SetProject(proxy);
    selection->SetID(list.GetID());
    selection->SetTargetID(list.GetTargetID());
    selection->SetListName(includeChildren ? u"Select Actions and Children"_s : u"Select Actions"_s);
    selection->SetParentInstanceID(list.GetParentInstanceID());

    // The user may have selected the other parts of a Try construct as well.
    std::unordered_set<const TJQAction*> copied;
    for (const auto& selected : actions) {
        for (const auto& action : WithItsConstruct(selected)) {
            // With a Try and its Catch both selected, the Catch turns up twice and the second is
            // dropped.
            if (!action || !copied.insert(action.get()).second)
                continue;
            const auto copy = action->CloneAction(includeChildren, proxy, true);
            InjectOriginals(*copy, action);
            copy->SetParent(selection->GetRootAction());
        }
    }
    return selection;
}

} // namespace Quillax
