#include "Core/ProjectObjects/Registration.h"

#include "Core/Interfaces/Scripting.h"
#include "Core/Object/IoC.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/ProjectObjects/FileSets/FileSet.h"
#include "Core/ProjectObjects/FileSets/FileSetDesign.h"
#include "Core/ProjectObjects/FileSets/Filters.h"
#include "Core/ProjectObjects/PropertySets/CustomPropertySet.h"
#include "Core/ProjectObjects/PropertySets/PropertySetService.h"
#include "Core/ProjectObjects/PropertySets/VersionPropertySets.h"
#include "Core/ProjectObjects/XmlObject.h"

namespace Quillax {
namespace {

using enum TLifetime;

template <class... T>
void RegisterFilterKinds()
{
    TSerializationRegistry::RegisterClasses<T...>();
    (TCoreFileSets::FilterRegistry()->RegisterFilterClass(T::StaticClassInfo()), ...);
}

template <class... T>
void RegisterPropertySetKinds()
{
    TSerializationRegistry::RegisterClasses<T...>();
    (TPropertySetServices::TypeRegistry()->RegisterPropertySetClass(T::StaticClassInfo()), ...);
}

void RegisterFileSetTypes()
{
    TCoreIoCRegister::EnsureRegistered<IJQFileSet, TJQFileSetObject>(Transient);
    TCoreIoCRegister::EnsureRegistered<IJQFileSetList>(Transient);
    TCoreIoCRegister::EnsureRegistered<IJQFileSetPattern>(Transient);
    TCoreIoCRegister::EnsureRegistered<IJQFileSetPatternList>(Transient);
    TCoreIoCRegister::EnsureRegistered<IJQFileSetFilterList>(Transient);
    TCoreIoCRegister::EnsureRegistered<IJQFileSetFilterRegistry>(Singleton);
    TCoreIoCRegister::EnsureRegistered<IJQFileSetDesignServices>(Singleton);
    TSerializationRegistry::RegisterClasses<TJQFileSetObject, TJQFileSetPattern, TJQFileSetPatternList,
                                            TJQFileSetFilterList>();
    RegisterFilterKinds<TJQFileSetFilterContains, TJQFileSetFilterPathContains, TJQFileSetFilterAttribs,
                        TJQFileSetFilterDate, TJQFileSetFilterSize>();
}

void RegisterPropertySetTypes()
{
    TCoreIoCRegister::EnsureRegistered<IPropertySetList, TJQPropertySetList>(Transient);
    TCoreIoCRegister::EnsureRegistered<IJQPropertySetTypeRegistry>(Singleton);
    TCoreIoCRegister::EnsureRegistered<IPropertySetDesignService>(Singleton);
    TSerializationRegistry::RegisterClasses<TJQCustomPropertySetObject>();
    RegisterPropertySetKinds<TJQWin32VersionNumberPropertySetObject, TJQWin32VersionInfoPropertySet,
                             TJQDotNetVersionNumberPropertySetObject, TJQDotNetVersionInfoPropertySetObject>();
}

void RegisterXMLObjectTypes()
{
    TCoreIoCRegister::EnsureRegistered<IJQXMLObjectDesignServices>(Singleton);
    TCoreIoCRegister::EnsureRegistered<IJQXMLObjectTypeRegistry>(Singleton);
    TSerializationRegistry::RegisterClasses<TJQXMLObject>();
    TXMLObjectTypeRegistry::RegisterXMLObjectClass(TJQXMLObject::StaticClassInfo());
}

} // namespace

void RegisterProjectObjectTypes()
{
    RegisterFileSetTypes();
    RegisterPropertySetTypes();
    RegisterXMLObjectTypes();
}

void RegisterFileSetScriptConstants(ICoreScriptingService& scripting)
{
    scripting.RegisterEnumConstants(EnumInfo<TFileSetSepType>());
    scripting.RegisterEnumConstants(EnumInfo<TFileSetSorting>());
    const TEnumInfo& quotes = EnumInfo<TFileSetQuoteType>();
    for (int ordinal = 0; ordinal < quotes.Count(); ++ordinal)
        scripting.RegisterConstant("fs" + quotes.NameOf(ordinal), ordinal);
    scripting.RegisterEnumConstants(EnumInfo<TFilterWhen>());
    scripting.RegisterEnumConstants(EnumInfo<TFileDateAttrib>());
    scripting.RegisterEnumConstants(EnumInfo<TSizeCompare>());
    scripting.RegisterEnumConstants(EnumInfo<TFileSizeUnits>());
}

} // namespace Quillax
