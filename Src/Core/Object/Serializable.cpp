#include "Core/Object/Serializable.h"

#include "Platform/Text/Guid.h"

namespace Quillax {

void TSerializableObject::Describe(TClassBuilder<Self>& type)
{
    type.Property("ID", &Self::GetObjectID, &Self::SetObjectID).Public();
}

TSerializableObject::TSerializableObject() : FId(NewGuidText()) {}

TRef<ISerializable> TSerializableObject::CreateEx(const TClassInfo& type, ISerializable* parentObject,
                                                  const QString& originalClass)
{
    if (!type.InheritsFrom(StaticClassInfo()))
        throw Exception("Invalid Implememtation Class : " + type.Name);
    auto object = std::static_pointer_cast<ISerializable>(type.CreateInstance());
    object->FOriginalClass = originalClass;
    object->CreatedUnder(parentObject);
    return object;
}

void TSerializableObject::GetChildren(const TSerializeChildProc& proc)
{
    for (const TChildInfo& member : ClassInfo().Children)
        member.ForEach(*this, [&](const TRef<IInterface>& child) {
            if (const auto stored = Supports<ISerializable>(child))
                proc(stored);
        });
}

void TSerializableObject::AddChildObject(const TRef<ISerializable>& child)
{
    for (const TChildInfo& member : ClassInfo().Children)
        if (member.Adopt(*this, child))
            return;
}

QString TSerializableObject::GetRenamedProperty(const QString& name) const
{
    const TPropertyInfo* property = ClassInfo().FindRenamedProperty(name);
    return property ? property->Name : name;
}

void TSerializableObject::ResetID()
{
    FId = NewGuidText();
    GetChildren([](const auto& child) { child->ResetID(); });
}

void TSerializableObject::ResetAllIDs()
{
    FId = NewGuidText();
    GetChildren([](const auto& child) { child->ResetAllIDs(); });
}

void TSerializableObject::RestoreID()
{
    GetChildren([](const auto& child) { child->RestoreID(); });
}

} // namespace Quillax
