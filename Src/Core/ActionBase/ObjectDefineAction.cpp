#include "Core/ActionBase/ObjectDefineAction.h"

#include "Platform/Text/Format.h"

namespace Quillax {

void TObjectDefineAction::Describe(TClassBuilder<Self>&) {}

void TObjectDefineAction::SetObjectName(const QString& name)
{
    if (name.isEmpty() || name == FName)
        return;
    const auto service = GetProjectObjectService();
    FName = name;
    while (service && service->IsDuplicateObject(FName, FCategory) &&
           service->GetRegisteredObject(FName, FCategory) != FObject)
        FName.prepend("Copy_of_");
    RegisterObject();
}

void TObjectDefineAction::Own(const TRef<IProjectObject>& object)
{
    if (object == FObject)
        return;
    DropObject();
    FObject = object;
    RegisterObject();
}

void TObjectDefineAction::RegisterObject()
{
    if (!FObject)
        return;
    FObject->SetName(FName);
    if (const auto service = GetProjectObjectService())
        service->RegisterObject(FObject);
}

void TObjectDefineAction::DropObject()
{
    const auto object = std::exchange(FObject, nullptr);
    const auto service = object ? GetProjectObjectService() : nullptr;
    // The name may belong to the object of another action, such as the one that this is a copy of.
    if (service && service->GetRegisteredObject(object->GetName(), FCategory) == object)
        service->UnRegisterObject(object);
}

void TObjectDefineAction::CheckDefinition(const QString& kind, const QString& kindOfNames) const
{
    if (FName.isEmpty())
        throw EFailAction(kind + " name is blank");
    if (!FObject)
        throw EFailAction(Format("%s object is nil - have you set the %s name?", kind, LowerCase(kind)));
    if (FName.contains(u' '))
        throw EFailAction(kindOfNames + " names cannot contain spaces.");
}

void TObjectDefineAction::GetChildren(const TSerializeChildProc& proc)
{
    Inherited::GetChildren(proc);
    if (const auto stored = OwnedObject<ISerializable>())
        proc(stored);
}

void TObjectDefineAction::AddChildObject(const TRef<ISerializable>& child)
{
    Inherited::AddChildObject(child);
    if (const auto object = Supports<IProjectObject>(child); object && SameText(object->GetCategory(), FCategory))
        Own(object);
}

void TObjectDefineAction::Loaded()
{
    Inherited::Loaded();
    RegisterObject();
}

void TObjectDefineAction::BeforeDeletion()
{
    Inherited::BeforeDeletion();
    DropObject();
}

} // namespace Quillax
