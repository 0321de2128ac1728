#include "Core/Options/OptionsObject.h"

#include "Core/Object/PropertyText.h"
#include "Core/Utils/Crypto.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

namespace {

/// The writable properties that descendants add.
std::vector<const TPropertyInfo*> SettingsOf(const TJQOptionsObject& options)
{
    const auto& all = options.ClassInfo().Properties;
    std::vector<const TPropertyInfo*> settings;
    std::copy_if(all.begin() + std::ssize(TJQOptionsObject::StaticClassInfo().Properties), all.end(),
                 std::back_inserter(settings), [](const auto* each) { return each->CanRead() && each->CanWrite(); });
    return settings;
}

const QString& NameInFile(const TPropertyInfo& property)
{
    return property.StoredName.isEmpty() ? property.Name : property.StoredName;
}

std::optional<QString> FindStoredName(const IJQOptionsReader& reader, const TPropertyInfo& property)
{
    for (const QString& name : QStringList(NameInFile(property)) + property.OlderNames)
        if (reader.ValueExists(name))
            return name;
    return {};
}

bool IsStoredAsNumber(const TPropertyInfo& property)
{
    return property.Type.IsOrdinal() && property.Type.Kind != TTypeKind::Char && !property.StoredFormGetter;
}

/// A number or date that cannot be read, and a secret that cannot be decrypted, leave the property as it is.
void ReadSetting(const IJQOptionsReader& reader, const QString& name, TObject& options, const TPropertyInfo& property)
{
    const QString text = reader.ReadString(name);
    if (IsStoredAsNumber(property)) {
        const auto number = TryStrToInt64(text);
        if (number && (!property.Type.Enum || (*number >= 0 && *number < property.Type.Enum->Count())))
            property.Set(options, *number);
    } else if (property.Type.Kind == TTypeKind::Float)
        property.Set(options, reader.ReadFloat(name, property.Get(options).ToDouble()));
    else if (property.Type.Kind == TTypeKind::DateTime)
        property.Set(options, reader.ReadDateTime(name, property.Get(options).ToDateTime()));
    else if (!property.IsSecret)
        SetStoredText(options, property, text);
    else if (TCryptoUtils::CouldBeCipherText(TCryptoAlgorithm::Blowfish, text))
        SetStoredText(options, property, TJQOptionsObject::DecryptString(text));
}

void WriteSetting(IJQOptionsWriter& writer, const TObject& options, const TPropertyInfo& property)
{
    const QString& name = NameInFile(property);
    if (IsStoredAsNumber(property)) {
        const TVariant value = property.Get(options);
        writer.WriteInteger(name, property.Type.Kind == TTypeKind::Boolean ? value.ToBool() : value.ToInt64());
    } else if (property.Type.Kind == TTypeKind::DateTime)
        writer.WriteDateTime(name, property.Get(options).ToDateTime());
    else {
        const QString text = GetStoredText(options, property);
        writer.WriteString(name, property.IsSecret ? TJQOptionsObject::EncryptString(text) : text);
    }
}

} // namespace

void TJQOptionsObject::Describe(TClassBuilder<Self>& type)
{
    type.Property("Name", &Self::GetOptionsName);
    type.Property("Modified", &Self::IsModified, &Self::SetModified);
    type.Property("WasUpgraded", &Self::WasUpgraded);
}

void TJQOptionsObject::AfterConstruction()
{
    Inherited::AfterConstruction();
    FInitialValues = FSettledValues = Snapshot();
}

QStringList TJQOptionsObject::Snapshot() const
{
    QStringList values;
    for (const TPropertyInfo* property : SettingsOf(*this))
        values.append(GetPropAsString(*this, *property));
    return values;
}

bool TJQOptionsObject::IsModified() const
{
    return FMarkedModified || Snapshot() != FSettledValues;
}

void TJQOptionsObject::SetModified(bool modified)
{
    FMarkedModified = modified;
    if (!modified)
        FSettledValues = Snapshot();
}

void TJQOptionsObject::LoadOptions(IJQOptionsReader& reader)
{
    const auto settings = SettingsOf(*this);
    for (std::size_t index = 0; index < settings.size(); ++index) {
        const TPropertyInfo& property = *settings[index];
        if (!property.IsStored(*this))
            continue;
        if (property.Default)
            property.Set(*this, *property.Default);
        else
            SetPropAsString(*this, property, FInitialValues.value(index));
        if (const auto name = FindStoredName(reader, property))
            ReadSetting(reader, *name, *this, property);
    }
    SetModified(false);
}

void TJQOptionsObject::SaveOptions(IJQOptionsWriter& writer)
{
    for (const TPropertyInfo* property : SettingsOf(*this))
        if (property->IsStored(*this))
            WriteSetting(writer, *this, *property);
    SetModified(false);
}

QString TJQOptionsObject::EncryptString(const QString& value)
{
    return TCryptoUtils::EncryptString(TCryptoAlgorithm::Blowfish, value);
}

QString TJQOptionsObject::DecryptString(const QString& value)
{
    return TCryptoUtils::DecryptString(TCryptoAlgorithm::Blowfish, value);
}

} // namespace Quillax
