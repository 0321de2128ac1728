#include "Core/Actions/FileSets/FileSetToVariableAction.h"

namespace Quillax {

void TJQFileSetToVariableAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.fileset.tovariable").ActionName("FileSet to Variable").Help(6240, "FileSets.html");
    type.Property("JQVariable", &Self::JQVariable);
    type.Property("QuoteType", &Self::QuoteType);
    type.Property("UseDefaultQuote", &Self::UseDefaultQuote);
    type.Property("SeparatorType", &Self::SeparatorType);
    type.Property("SeparatorChar", &Self::SeparatorChar);
    type.Property("UseDefaultSeparator", &Self::UseDefaultSeparator);
}

bool TJQFileSetToVariableAction::DoFileSetOperation(IJQFileSet& fileSet)
{
    QString separator = SeparatorText(UseDefaultSeparator ? fileSet.GetOutputSeparator() : SeparatorType);
    const bool hasOwnSeparator = !UseDefaultSeparator && SeparatorType == TFileSetSepType::spOther;
    if (hasOwnSeparator && !TryExpandExpression("Separator", SeparatorChar, separator, true))
        return false;
    if (JQVariable.isEmpty())
        return Fail("Error: Variable not set");

    LogInfo("Setting variable: " + JQVariable);
    const TFileSetQuoteType quoting = UseDefaultQuote ? fileSet.GetOutputQuoting() : QuoteType;
    SetVariable(JQVariable, fileSet.GetFileListAsString(quoting, separator));
    return Succeed("Success");
}

} // namespace Quillax
