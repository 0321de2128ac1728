/*
 * Copies a tree of serializable objects in memory, keeping their IDs. `CloneUnder` creates a copy,
 * fills its properties, clones the children beneath it and calls `Loaded` last, so a child is
 * complete before its parent takes it.
 */
#include "Core/Object/CustomCopy.h"
#include "Core/Object/PropertyText.h"
#include "Core/Object/Serializable.h"

namespace Quillax {
namespace {

// Floats compare as numbers, so a NaN differs even from itself and is set again. A `Variant`
// counts as changed every time, because values of different types can share one text.
bool SameValue(const TPropertyInfo& property, const TVariant& left, const TVariant& right)
{
    switch (property.Type.Kind) {
    case TTypeKind::Float:
    case TTypeKind::DateTime:
        return left.ToDouble() == right.ToDouble();
    case TTypeKind::Variant:
        return false;
    default:
        return TValueUtils::ValueToString(left, property.Type) == TValueUtils::ValueToString(right, property.Type);
    }
}

void CopyProperties(ISerializable& source, ISerializable& copy)
{
    // Properties that hold objects are left out here, since `CloneUnder` copies the children.
    for (const TPropertyInfo* property : source.ClassInfo().SortedProperties) {
        if (!property->IsStored(source) || property->Type.Kind == TTypeKind::Object)
            continue;
        // A property with a stored form of its own may show another value than it keeps: the copy keeps the same.
        if (property->StoredFormGetter) {
            if (const QString text = GetStoredText(source, *property); text != GetStoredText(copy, *property))
                SetStoredText(copy, *property, text);
            continue;
        }
        // Setters have side effects, so one runs only where there is something to change.
        const TVariant value = property->Get(source);
        if (!SameValue(*property, value, property->Get(copy)))
            property->Set(copy, value);
    }
    if (auto* direct = Supports<ICustomPropertyCopy>(&copy))
        direct->CopyCustomPropertiesFrom(source);
    else if (auto* custom = Supports<ICustomPropertyObject>(&source))
        custom->WriteProperties([&](const QString& name, TCustomPropType, const QString& value) {
            As<ICustomPropertyObject>(copy).UpdateProperty(name, value);
        });
}

TRef<ISerializable> CloneUnder(ISerializable& source, ISerializable* parent, const TRef<ISerializable>& root)
{
    const auto copy = ISerializable::CreateEx(source.ClassInfo(), parent, source.ClassInfo().Name);
    copy->SetRootObject(root);
    // Lasts until after `Loaded`, so setters and `AddChildObject` see an object that is being
    // read.
    const TObjectStateScope reading(*copy, TObjectState::osReading);
    CopyProperties(source, *copy);
    // Without a root, the topmost copy A becomes the root of child B, which passes A on to its own
    // child C.
    source.GetChildren(
        [&](const auto& child) { copy->AddChildObject(CloneUnder(*child, copy.get(), root ? root : copy)); });
    // Replaces the ID that the copy was created with, before `Loaded` can look at it.
    copy->SetObjectID(source.GetObjectID());
    copy->Loaded();
    return copy;
}

} // namespace

TRef<ISerializable> CloneObject(ISerializable& source, const TRef<ISerializable>& root)
{
    return CloneUnder(source, nullptr, root);
}

} // namespace Quillax
