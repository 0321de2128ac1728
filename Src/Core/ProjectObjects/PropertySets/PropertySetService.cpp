#include "Core/ProjectObjects/PropertySets/PropertySetService.h"

#include "Core/Object/IoC.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/ProjectObjects/PropertySets/CustomPropertySet.h"

namespace Quillax {

void TJQPropertySetTypeRegistry::RegisterPropertySetClass(const TClassInfo& type)
{
    FKinds.Add(As<IPropertySet>(*type.CreateInstance()).TypeName(), {&type, nullptr});
}

void TJQPropertySetTypeRegistry::RegisterUserPropertySetDef(const TRef<IJQUserPropertySetDef>& definition)
{
    const TClassInfo& type = TJQCustomPropertySetObject::StaticClassInfo();
    const QString typeName = definition->GetTypeName();
    if (FKinds.Add(typeName, {&type, definition}))
        TSerializationRegistry::RegisterClass(type, TJQCustomPropertySetObject::SerializeNameFor(typeName));
}

TRef<IPropertySet> TJQPropertySetTypeRegistry::CreatePropertySet(const QString& typeName) const
{
    const TKind kind = FKinds.Find(typeName);
    if (!kind.Class)
        return nullptr;
    const TRef<TObject> set = kind.Class->CreateInstance();
    if (kind.Definition)
        As<TJQCustomPropertySetObject>(*set).Setup(*kind.Definition);
    return Supports<IPropertySet>(set);
}

TRef<IJQUserPropertySetDef> TJQPropertySetTypeRegistry::GetUserPropertySetDef(const QString& typeName) const
{
    return FKinds.Find(typeName).Definition;
}

void TJQPropertySetList::Describe(TClassBuilder<Self>& type)
{
    type.Property("Count", &Self::GetCount);
    type.Method("FindPropertySetByName", &Self::FindByName, {"Name"});
    type.Method("PropertySets", &Self::GetItem, {"Index"});
}

void TJQPropertySetServiceImpl::Describe(TClassBuilder<Self>& type)
{
    type.Method("GetPropertySetList", &Self::GetPropertySetList, {"TypeNames"});
    type.Method("GetPropertySetByName", &Self::GetPropertySetByName, {"Name"});
    type.Method("GetPropertySetIndex", &Self::GetPropertySetIndex, {"Name"});
    type.Method("GetPropertySetByIndex", &Self::GetPropertySetByIndex, {"Index"});
}

TRef<IPropertySetList> TJQPropertySetServiceImpl::GetPropertySetList(const QString& typeNames) const
{
    return Create<TJQPropertySetList>(OfTypes(FScope.Own->ObjectsOf<IPropertySet>(PropertySetCategory), typeNames));
}

TRef<IPropertySet> TJQPropertySetServiceImpl::GetPropertySetByName(const QString& name) const
{
    return Supports<IPropertySet>(FScope.Find(name, PropertySetCategory));
}

int TJQPropertySetServiceImpl::GetPropertySetIndex(const QString& name) const
{
    return FScope.Combined<IPropertySet>(PropertySetCategory)->IndexOfName(name);
}

TRef<IPropertySet> TJQPropertySetServiceImpl::GetPropertySetByIndex(int index) const
{
    return FScope.Combined<IPropertySet>(PropertySetCategory)->FindByIndex(index);
}

void TPropertySetDesignService::Describe(TClassBuilder<Self>& type)
{
    type.Method("GetPropertySetList", &Self::GetPropertySetList, {"TypeNames"});
}

TRef<IPropertySetList> TPropertySetDesignService::GetPropertySetList(const QString& typeNames) const
{
    return Create<TJQPropertySetList>(OfTypes(DesignTimeObjects<IPropertySet>(PropertySetCategory), typeNames));
}

TRef<IPropertySetDesignService> TPropertySetServices::DesignService()
{
    return TCoreIoC::Resolve<IPropertySetDesignService>();
}

TRef<IJQPropertySetTypeRegistry> TPropertySetServices::TypeRegistry()
{
    return TCoreIoC::Resolve<IJQPropertySetTypeRegistry>();
}

} // namespace Quillax
