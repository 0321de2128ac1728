#include "Core/Actions/PropertySets/PropertySetToVariableAction.h"

#include "Platform/Text/Numbers.h"

namespace Quillax {

void TJQPropertySetToVariableAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.propertyset.tovariable").ActionName("PropertySet to Variable");
    type.Help(4790, "PropertySets.html");
    type.Property("ChosenProperties", &Self::ChosenProperties);
    type.Property("JQVariable", &Self::JQVariable);
    type.Property("Prefix", &Self::Prefix);
    type.Property("Suffix", &Self::Suffix);
    type.Property("Separator", &Self::Separator);
    type.Property("PadLength", &Self::PadLength);
    type.Property("PadCharacter", &Self::PadCharacter)
        .RequiredWhen([](Self& action) { return !action.PadLength.isEmpty(); }, "Pad Character",
                      "A Pad Character must be specified");
}

bool TJQPropertySetToVariableAction::DoPropertySetOperation(IPropertySet& propertySet)
{
    const QString prefix = Expand("Prefix", Prefix).Value;
    const QString separator = Expand("Separator", Separator).Value;
    const QString suffix = Expand("Suffix", Suffix).Value;
    const int padLength = StrToIntDef(Expand("Pad Length", PadLength).Value, -1);
    const QString padding = Expand("Pad Character", PadCharacter).Value;
    if (JQVariable.isEmpty())
        return Fail("JQ Variable has not been set");

    QStringList values;
    for (const QString& name : ChosenProperties) {
        const QString value = propertySet.GetPropertyAsString(name, false);
        values.append(padding.isEmpty() ? value : value.rightJustified(padLength, padding.front()));
    }
    const QString text = prefix + values.join(separator) + suffix;
    SetVariable(JQVariable, text);
    LogInfo(JQVariable + " set to " + text);
    return true;
}

} // namespace Quillax
