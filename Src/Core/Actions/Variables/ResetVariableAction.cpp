#include "Core/Actions/Variables/ResetVariableAction.h"

#include "Core/ActionBase/Failure.h"

namespace Quillax {

void TJQResetVariableAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.variable.reset").ActionName("Reset Variable to Default").Help(5250, "ResetVariable.html");
    type.Property("JQVariable", &Self::JQVariable);
}

bool TJQResetVariableAction::Execute()
try {
    SetVariable(JQVariable, GetVariableDefaultValue(JQVariable));
    return true;
} catch (const std::exception& error) {
    return FailWith(*this, "An error occured. The variable could not reset : ", error);
}

} // namespace Quillax
