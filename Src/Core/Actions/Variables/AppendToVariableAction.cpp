#include "Core/Actions/Variables/AppendToVariableAction.h"

#include "Core/ActionBase/Failure.h"
#include "Core/Variables/VariableNamespace.h"
#include "Platform/Text/Format.h"

namespace Quillax {

using enum TAppendSeparator;

void TAppendToVariableAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.variable.append").ActionName("Append To Variable").Keywords("Assign Modify Set Variable");
    type.Help(-1, "Plugins\\AppendVariable.html");
    type.Property("VariableName", &Self::VariableName).Required("VariableName", "No variable Selected");
    type.Property("NewValue", &Self::NewValue)
        .HiddenWhen(&Self::IsSecret)
        .Required("Text to Append", "No text provided.");
    type.Property("ExpandVariables", &Self::ExpandVariables);
    type.Property("Separator", &Self::Separator);
    type.Property("SeparateWithCRLF", &Self::FSeparateWithCRLF).NotStored().Hidden();
    type.Property("SeparateWithTAB", &Self::FSeparateWithTAB).NotStored().Hidden();
    type.Property("TheVariable", &Self::VariableName).NotStored().Hidden();
}

bool TAppendToVariableAction::Execute()
try {
    if (VariableName.isEmpty())
        throw Exception("No Variable specified");
    if (!IsVariableDefined(VariableName))
        throw Exception("Variable " + VariableName + " is not defined or in scope.");

    const QString separator = Separator == sepCRLF ? CRLF : Separator == sepTab ? u"\t"_s : QString();
    QString text = NewValue;
    if (ExpandVariables)
        text = IsSecret() ? ExpandSecret("Text to Append", text) : ExpandExpression(text);
    GetVariableNameSpace()->AppendToVariable(VariableName, separator, text);
    return Succeed("Value appended to variable : " + VariableName);
} catch (const std::exception& error) {
    const QString shown = IsSecret() ? u"*****"_s : NewValue;
    return FailWith(*this, Format("Unable to Append to Variable : %s to : %s", VariableName, shown), error);
}

/// Only a run knows which variable the name means.
bool TAppendToVariableAction::IsSecret() const
{
    return GetActionContext() && GetVariableType(VariableName) == TVariableType::btPassword;
}

void TAppendToVariableAction::Loaded()
{
    if (FSeparateWithCRLF || FSeparateWithTAB)
        Separator = FSeparateWithCRLF ? sepCRLF : sepTab;
    Inherited::Loaded();
}

} // namespace Quillax
