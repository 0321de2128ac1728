#include "PlugIns/FileAndMiscPackage/Registry/SetRegValueAction.h"

#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

namespace {

TRegistryValue ValueOf(const QString& text, TRegValueType type)
{
    using enum TRegValueType;
    const auto number = [](std::uint32_t bits) { return TRegistryValue{.Type = TRegistryType::DWord, .Number = bits}; };
    switch (type) {
    case rtInteger:
        return number(StrToInt(text));
    case rtDWord:
        return number(std::uint32_t(StrToInt64(text)));
    case rtBoolean:
        return number(StrToBool(text));
    case rtExpandString:
        return {.Type = TRegistryType::ExpandString, .Text = text};
    default:
        return {.Text = text};
    }
}

} // namespace

void TSetRegValueAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.registry.set").ActionName("Set Registry Value").Help(1260, "Plugins/SetRegValue.html");
    type.Property("RegValue", &Self::RegValue).Caption("Value").Help("The new value");
    type.Property("AllowCreateKey", &Self::AllowCreateKey)
        .Caption("AllowCreate")
        .Help("Allow the Registry Key to be Created if it does not already Exist");
}

bool TSetRegValueAction::InternalDoRegAction(const TRegistryKey& key, const QString& valueName)
{
    TExpandedText text;
    TRegistryValue value;
    try {
        text = ExpandBothForms(RegValue, true);
        value = ValueOf(text.Value, RegValType);
    } catch (const std::exception& error) {
        return Fail("Error expanding Value : " + MessageOf(error));
    }
    key.Write(valueName, value);
    return Succeed(Format("Set Value %s to : %s", valueName, text.Masked));
}

} // namespace Quillax
