#include "PlugIns/FileAndMiscPackage/Registry/ReadRegValueAction.h"

#include "PlugIns/FileAndMiscPackage/Common/Secrets.h"

namespace Quillax {

using enum TRegValueType;

void TReadRegValueAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.registry.read").ActionName("Read Registry Value").Help(1260, "Plugins/ReadRegValue.html");
    type.Property("JQVariable", &Self::JQVariable).Caption("Variable").Help("Variable to set");
}

bool TReadRegValueAction::InternalDoRegAction(const TRegistryKey& key, const QString& valueName)
{
    if (!IsVariableDefined(JQVariable))
        return Fail("Variable : " + JQVariable + " is not defined");
    TVariant value;
    try {
        value = Read(key, valueName);
        SetVariable(JQVariable, value);
    } catch (const std::exception& error) {
        return Fail(MessageOf(error));
    }
    LogInfo("Read Value : " + ShownFor(*this, JQVariable, value.ToString()));
    return true;
}

TVariant TReadRegValueAction::Read(const TRegistryKey& key, const QString& valueName) const
{
    if (!key.Find(valueName))
        throw ERegistryException("Failed to get data for '" + valueName + '\'');
    switch (RegValType) {
    case rtInteger:
        return int(key.ReadDWord(valueName));
    case rtDWord:
        return key.ReadDWord(valueName);
    case rtBoolean:
        return key.ReadDWord(valueName) != 0;
    case rtString:
    case rtExpandString:
        return key.ReadString(valueName);
    }
    throw ERegistryException("Invalid value type");
}

} // namespace Quillax
