#include "Core/ProjectObjects/XmlObject.h"

#include "Core/Object/IoC.h"
#include "Core/ProjectObjects/ProjectObjectList.h"

namespace Quillax {

void TJQXMLObject::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("xmldoc");
    type.Property("Name", &Self::GetName, &Self::SetName);
}

TRef<IJQXMLObjectList> TJQXMLObjectDesignServices::GetXMLObjectList(const QString& typeNames) const
{
    return Create<IJQXMLObjectList>(OfTypes(DesignTimeObjects<IJQXMLObject>(XMLObjectCategory), typeNames));
}

void TJQXMLObjectTypeRegistry::RegisterXMLObjectClass(const TClassInfo& type)
{
    FClasses.Add(As<TJQXMLObject>(*type.CreateInstance()).TypeName(), &type);
}

TRef<IJQXMLObjectList> TXMLObjectDesignService::GetXMLObjectList(const QString& typeNames)
{
    return TCoreIoC::Resolve<IJQXMLObjectDesignServices>()->GetXMLObjectList(typeNames);
}

void TXMLObjectTypeRegistry::RegisterXMLObjectClass(const TClassInfo& type)
{
    TCoreIoC::Resolve<IJQXMLObjectTypeRegistry>()->RegisterXMLObjectClass(type);
}

QStringList TXMLObjectTypeRegistry::GetClassList()
{
    return TCoreIoC::Resolve<IJQXMLObjectTypeRegistry>()->GetClassList();
}

const TClassInfo* TXMLObjectTypeRegistry::GetClass(const QString& typeName)
{
    return TCoreIoC::Resolve<IJQXMLObjectTypeRegistry>()->GetClass(typeName);
}

} // namespace Quillax
