/*
 * Publishes a loop action's properties and adds the loop's script events to those of a plain
 * action. The stepping itself comes from `TLoop`, which gets the variable's name and the two flags
 * through `GetLoopSettings`.
 */
#include "Core/ActionBase/BaseIterator.h"

namespace Quillax {

void TJQBaseIterator::Describe(TClassBuilder<Self>& type)
{
    type.Group(&Self::InternalGetActionName);
    type.Property("JQVariable", &Self::GetJQVariable, &Self::SetJQVariable)
        .Caption("Loop Value Variable")
        .Help("The name of the variable that is set to the loop value for each iteration");
    type.Property("IterationCount", &Self::GetIterationCount, &Self::SetIterationCount).NotStored().Hidden();
    type.Property("CurrentIteration", &Self::GetCurrentIteration).Hidden();
    // This one is not stored, so a loaded object has whatever its constructor gave it.
    type.Property("VariableNotCompulsory", &Self::VariableNotCompulsory).NotStored().Hidden();
    type.Property("FailIfNoIterations", &Self::FailIfNoIterations)
        .Caption("Fail if no iterations")
        .Help("Fail the action if no iterations will be performed");
}

void TJQBaseIterator::AddActionScripts()
{
    Inherited::AddActionScripts();
    AddLoopScripts();
}

} // namespace Quillax
