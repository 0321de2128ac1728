#include "Core/Actions/Variables/IfVariableDefined.h"

namespace Quillax {

void TJQIfVariableDefined::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.variable.ifdefined").ActionName("If Variable Defined");
    type.Help(5190, "IfVariableDefined.html");
    type.Property("JQVariable", &Self::JQVariable);
    type.Property("FailIfNotDefined", &Self::FailIfNotDefined);
    type.Property("Invert", &Self::Invert);
}

bool TJQIfVariableDefined::Execute()
{
    const auto name = ExpandRequired("Variable Name", JQVariable);
    const bool isDefined = IsVariableDefined(name.Value);
    LogInfo("Variable " + name.Masked + (isDefined ? " is defined." : " is not defined."));

    const bool passes = isDefined != Invert;
    if (FailIfNotDefined && !passes)
        return Fail(Invert ? "Failing because variable is already defined."
                           : "Failing because variable is not defined.");
    return Decide(passes);
}

} // namespace Quillax
