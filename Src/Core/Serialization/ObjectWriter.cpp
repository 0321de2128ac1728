#include "Core/Serialization/ObjectWriter.h"

#include "Core/Interfaces/Project.h"
#include "Core/Object/CustomDefaults.h"
#include "Core/Object/PropertyText.h"
#include "Core/Serialization/FormatRules.h"
#include "Platform/Base/Finally.h"

namespace Quillax {

void TObjectWriter::WriteTree(ISerializable& object)
{
    const TRef<ISerializable> root = object.GetRootObject();
    if (const auto* project = Supports<IJQProject>(root ? root.get() : &object))
        FCryptoAlgorithm = project->GetCryptoAlgorithm();
    WriteBranch(object);
}

void TObjectWriter::WriteBranch(ISerializable& object)
{
    // What the readers would refuse must not be saved.
    CheckNesting(FDepth);
    ++FDepth;
    const TFinally leave([this] { --FDepth; });
    const TObjectStateScope writing(object, TObjectState::osWriting);
    WriteFramed(object);
}

bool TObjectWriter::IsWanted(const ISerializable& object, const TPropertyInfo& property) const
{
    return property.Type.Kind != TTypeKind::Variant && property.IsStored(object) && !property.HoldsDefault(object);
}

void TObjectWriter::WriteContent(ISerializable& object)
{
    for (const TPropertyInfo* property : object.ClassInfo().SortedProperties) {
        const TTypeKind kind = property->Type.Kind;
        if (kind == TTypeKind::Object || !IsWanted(object, *property))
            continue;
        const QString text = TextOf(object, *property);
        if (!text.isEmpty() || (kind != TTypeKind::String && kind != TTypeKind::Strings))
            WriteProperty(*property, text);
    }
    if (auto* custom = Supports<ICustomPropertyObject>(&object))
        WriteCustomProperties(*custom);
    object.GetChildren([this](const TRef<ISerializable>& child) { WriteBranch(*child); });
}

void TObjectWriter::WriteCustomProperties(ICustomPropertyObject& object)
{
    const auto* defaults = Supports<ICustomPropertyDefaults>(&object);
    object.WriteProperties([&](const QString& name, TCustomPropType type, const QString& text) {
        if (!text.isEmpty() || !OmitsEmpty(type) || (defaults && defaults->HasDefaultText(name)))
            WriteCustomProperty(name, type, text);
    });
}

QString TObjectWriter::TextOf(const ISerializable& object, const TPropertyInfo& property) const
{
    const QString text = GetStoredText(object, property);
    if (property.IsSecret)
        return EncryptSecret(FCryptoAlgorithm, property, text);
    if (property.Type.Kind == TTypeKind::Boolean)
        return LowerCase(text);
    // No format can carry the null character, which is what an empty text reads as.
    return property.Type.Kind == TTypeKind::Char && text == QChar() ? QString() : text;
}

} // namespace Quillax
