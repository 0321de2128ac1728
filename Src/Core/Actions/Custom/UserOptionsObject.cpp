#include "Core/Actions/Custom/UserOptionsObject.h"

#include "Core/Actions/Custom/Definitions/OptionsDef.h"
#include "Core/Actions/Custom/PackageService.h"
#include "Core/Interfaces/Scripting.h"
#include "Core/Utils/Crypto.h"

namespace Quillax {

using enum TJQUserActionPropertyType;

namespace {

const QString StoredLineBreak = u"##_1310_##"_s;

/// Nothing when the value is not stored, or cannot be deciphered.
std::optional<TVariant> ReadValue(IJQOptionsReader& reader, const IProperty& property)
{
    const QString& name = property.Name;
    if (!reader.ValueExists(name))
        return {};
    switch (property.Type) {
    case ptInteger:
        return reader.ReadInteger(name, 0);
    case ptBoolean:
        return reader.ReadBool(name, true);
    case ptDateTime:
        return reader.ReadDateTime(name, Now());
    case ptDouble:
        return reader.ReadFloat(name, 0);
    default:
        try {
            const QString stored = reader.ReadString(name);
            QString text = property.Encrypted ? TJQOptionsObject::DecryptString(stored) : stored;
            return text.replace(StoredLineBreak, CRLF);
        } catch (const ECryptoError&) {
            // One damaged value must not keep all the options of the application from loading.
            return {};
        }
    }
}

void WriteValue(IJQOptionsWriter& writer, const IProperty& property)
{
    const QString& name = property.Name;
    const TVariant value = property.GetValue();
    switch (property.Type) {
    case ptInteger:
        return writer.WriteInteger(name, value.ToInt32());
    case ptBoolean:
        return writer.WriteBool(name, value.ToBool());
    case ptDateTime:
        return writer.WriteDateTime(name, value.ToDateTime());
    case ptDouble:
        return writer.WriteFloat(name, value.ToDouble());
    default:
        const QString text = value.ToString().replace(CRLF, StoredLineBreak);
        return writer.WriteString(name, property.Encrypted ? TJQOptionsObject::EncryptString(text) : text);
    }
}

/// As text, because the file keeps neither the kind of a line break, nor milliseconds, nor every digit.
bool IsSameValue(const TVariant& left, const TVariant& right)
{
    return AdjustLineBreaks(left.ToString()) == AdjustLineBreaks(right.ToString());
}

} // namespace

void TJQUserOptionsObject::Describe(TClassBuilder<Self>& type)
{
    type.Property("OptionTypeID", &Self::GetOptionTypeID);
    type.Property("Properties", &Self::GetPropertyStore);
}

TJQUserOptionsObject::TJQUserOptionsObject() : TJQOptionsObject({}), FPropertyStore(Create<TPropertyStore>()) {}

TOptionsIdentity TJQUserOptionsObject::IdentityOf(const TJQUserOptionsDef& definition)
{
    const bool isPerUser = definition.OptionsLocation == TJQOptionsSaveLocation::olUser;
    return {.Category = definition.Category,
            .Name = definition.OptionTitle,
            .Key = definition.OptionTitle,
            .Type = isPerUser ? TJQOptionType::ktUser : TJQOptionType::ktMachine,
            .SearchKeyWords = definition.SearchKeyWords};
}

void TJQUserOptionsObject::SetOptionTypeID(const QString& id)
{
    FOptionTypeID = id;
    const auto definition = TCoreCustomActions::Services()->GetOptionsDef(id);
    if (!definition) {
        Identity().Name = Identity().Key = id;
        return;
    }
    Identity() = IdentityOf(*definition);
    for (const auto& property : definition->Properties)
        FPropertyStore->Add(property->ValueDefinition())->Encrypted = property->Encrypted;
}

void TJQUserOptionsObject::LoadOptions(IJQOptionsReader& reader)
{
    Inherited::LoadOptions(reader);
    for (const auto& property : FPropertyStore->Items())
        if (const auto value = ReadValue(reader, *property))
            property->SetValue(*value);
}

void TJQUserOptionsObject::SaveOptions(IJQOptionsWriter& writer)
{
    Inherited::SaveOptions(writer);
    for (const auto& property : FPropertyStore->Items())
        WriteValue(writer, *property);
}

bool TJQUserOptionsObject::IsModified() const
{
    const auto reader = NewOptionsReader(GetOptionType());
    reader->SetKey(GetOptionKey());
    return std::ranges::any_of(FPropertyStore->Items(), [&](const auto& property) {
        const auto stored = ReadValue(*reader, *property);
        return !stored || !IsSameValue(*stored, property->GetValue());
    });
}

TRef<IDispatch> TJQUserOptionsObject::StoreForScripts() const
{
    return CoreScriptingService()->GetDispatchWrapper(FPropertyStore).ToDispatch();
}

TDispID TJQUserOptionsObject::GetIDOfName(const QString& name)
{
    return StoreForScripts()->GetIDOfName(name);
}

HRESULT TJQUserOptionsObject::Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result,
                                     TExcepInfo& error)
{
    return StoreForScripts()->Invoke(id, flags, arguments, result, error);
}

} // namespace Quillax
