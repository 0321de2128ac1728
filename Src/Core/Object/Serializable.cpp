#include "Core/Object/Serializable.h"

#include "Platform/Base/Finally.h"
#include "Platform/Text/Guid.h"

#include <utility>

namespace Quillax {

void TSerializableObject::Describe(TClassBuilder<Self>& type)
{
    type.Property("ID", &Self::GetObjectID, &Self::SetObjectID).Public();
}

namespace {

/// Set while `CreateForReading` makes an object. The object's own base is the first to be built, and takes it: the
/// objects that its constructors make get their IDs at once.
thread_local bool IsIdLeftToReader = false;

} // namespace

TSerializableObject::TSerializableObject() : FIsIdPending(std::exchange(IsIdLeftToReader, false))
{
    if (!FIsIdPending)
        FId = NewGuidText();
}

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

TRef<ISerializable> TSerializableObject::CreateForReading(const TClassInfo& type, ISerializable* parentObject)
{
    // A project's objects nearly all have their IDs stored, and a new one cost a tenth of making an action. A class of
    // no such object is refused by `CreateEx` before anything is made, and the flag goes with the refusal.
    const TFinally reset([] { IsIdLeftToReader = false; });
    IsIdLeftToReader = true;
    return CreateEx(type, parentObject);
}

void TSerializableObject::SettleObjectID() const
{
    if (std::exchange(FIsIdPending, false))
        FId = NewGuidText();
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
