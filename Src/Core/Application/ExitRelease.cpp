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

/// With its children: a walk over every action of a large project, so without a copy of the child lists.
bool HoldsOnlyMemory(const TJQAction& action)
{
    return IsMemoryOnlyClass(action.ClassInfo()) && !action.GetInjectedAction() && !action.ActionHasScript() &&
           !action.ActionHasCondition() &&
           std::ranges::all_of(action.ChildActions(), [](const auto& child) { return HoldsOnlyMemory(*child); });
}

} // namespace

bool HoldsOnlyMemory(const IJQProject& project)
{
    if (project.GetProjectGlobalScriptCount() > 0)
        return false;
    if (const auto objects = project.GetProjectObjectList(); objects && objects->GetCount() > 0)
        return false;
    return std::ranges::all_of(project.GetActionLists()->Lists(),
                               [](const auto& list) { return HoldsOnlyMemory(*list->GetRootAction()); });
}

} // namespace Quillax
