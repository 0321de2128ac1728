#include "PlugIns/FileAndMiscPackage/Registry/CustomRegAction.h"

#include "Core/Interfaces/Scripting.h"
#include "Platform/Text/Format.h"

namespace Quillax {

namespace {

QString ShortNameOf(TRootKey root)
{
    const QStringList names = {"HKCR", "HKCU", "HKLM", "HKU", "HKPD", "HKCC", "HKD"};
    return names.value(root - HKEY_CLASSES_ROOT);
}

} // namespace

void RegisterRegistryConstants()
{
    const auto scripting = CoreScriptingService();
    const TEnumInfo& types = EnumInfo<TRegValueType>();
    for (std::uint8_t ordinal = 0; ordinal < types.Count(); ++ordinal)
        scripting->RegisterConstant(types.NameOf(ordinal), ordinal);
    for (const auto& [key, name] : NamedRootKeys)
        scripting->RegisterConstant(name, key);
}

void TCustomRegAction::Describe(TClassBuilder<Self>& type)
{
    type.Group("Registry");
    type.Property("RegRoot", &Self::RegRoot).Caption("Root").Help("The root value in the registry");
    type.Property("RegKey", &Self::RegKey)
        .Caption("Key Name")
        .Help("Registry Key containing the value")
        .Required("Registry Key", "Registry Key has not been set");
    type.Property("RegValType", &Self::RegValType).Caption("Value Type").Help("The Value Type, ie integer or string");
    type.Property("RegValueName", &Self::RegValueName).Caption("Value Name");
    type.Property("Read64BitKey", &Self::Read64BitKey)
        .Caption("Read 64-bit Key")
        .Help("Read the 64-bit key if running a 64-bit operating system");
}

QString TCustomRegAction::GetFormattedDescription() const
{
    return Format("%s [ %s\\%s%s ]", GetActionName(), ShortNameOf(RegRoot), RegKey, GetExtraDescription());
}

bool TCustomRegAction::Execute()
{
    QString valueName;
    try {
        FKeyPath = ExpandExpression(RegKey);
        valueName = ExpandExpression(RegValueName);
    } catch (const std::exception& error) {
        return Fail("Error Expanding String property : " + MessageOf(error));
    }
    const std::optional<TRegistryKey> key = OpenKey();
    return key ? InternalDoRegAction(*key, valueName) : FailForMissingKey();
}

std::optional<TRegistryKey> TCustomRegAction::OpenKey()
{
    try {
        return CreatesKey() ? TRegistryKey::Create(RegRoot, FKeyPath) : TRegistryKey::Open(RegRoot, FKeyPath);
    } catch (const std::exception& error) {
        LogError(MessageOf(error));
        return std::nullopt;
    }
}

} // namespace Quillax
