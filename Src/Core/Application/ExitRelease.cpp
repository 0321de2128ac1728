#include "Core/Application/ExitRelease.h"

#include "Core/Actions/Variables/AppendToVariableAction.h"
#include "Core/Actions/Variables/DefineVariableAction.h"
#include "Core/Actions/Variables/ResetVariableAction.h"
#include "Core/Actions/Variables/SetVariableAction.h"
#include "Core/Project/RootAction.h"
#include "Core/Project/TargetCollection.h"
#include "Core/ProjectObjects/ProjectObjectList.h"

#include <algorithm>
#include <array>

namespace Quillax {

namespace {

/// Their objects and what they own hold texts, numbers and references to one another, and nothing of the system.
bool IsMemoryOnlyClass(const TClassInfo& type)
{
    static const std::array classes{&TRootAction::StaticClassInfo(), &TSetVariableAction::StaticClassInfo(),
                                    &TAppendToVariableAction::StaticClassInfo(),
                                    &TJQDefineVariableAction::StaticClassInfo(),
                                    &TJQResetVariableAction::StaticClassInfo()};
    return std::ranges::find(classes, &type) != classes.end();
}

bool HoldsOnlyMemory(const TJQAction& action)
{
    return IsMemoryOnlyClass(action.ClassInfo()) && !action.GetInjectedAction() && !action.ActionHasScript() &&
           !action.ActionHasCondition();
}

} // namespace

bool HoldsOnlyMemory(const IJQProject& project)
{
    if (project.GetProjectGlobalScriptCount() > 0)
        return false;
    if (const auto objects = project.GetProjectObjectList(); objects && objects->GetCount() > 0)
        return false;
    for (const auto& list : project.GetActionLists()->Lists())
        if (FindAction(list->GetRootAction(), [](TJQAction& action) { return !HoldsOnlyMemory(action); }))
            return false;
    return true;
}

void KeepUntilExit(TRef<IJQProject> project)
{
    // Reachable from here, so that a leak checker does not count it, and never destroyed: not even at the exit.
    static auto* const kept = new std::vector<TRef<IJQProject>>;
    kept->push_back(std::move(project));
}

} // namespace Quillax
