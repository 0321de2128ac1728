#include "Core/Object/SerializationRegistry.h"

#include <QHash>

namespace Quillax {
namespace {

struct TSerializationInfo {
    const TClassInfo* ClassType = nullptr;
    QString ID;
};

/// Text keys are in lower case.
struct TTables {
    QHash<const TClassInfo*, QString> SerializeNames;
    QHash<QString, const TClassInfo*> RegisteredClasses;
    QHash<QString, TSerializationInfo> RegisteredTypes;
    QHash<QString, QString> ClassAliases;
    QHash<std::pair<QString, QString>, QString> EnumAliases;
    QHash<std::pair<QString, QString>, TTypeConversionFunc> TypeConversions;
};

TTables& Tables()
{
    static auto* tables = new TTables;
    return *tables;
}

bool IsRegisteredWithoutName(const TClassInfo& type)
{
    return &type == &TSerializableObject::StaticClassInfo() || type.Name == u"TJQAction" ||
           type.Implements(typeid(ISerializeAs));
}

} // namespace

TClassNotFoundProc ClassNotFoundProc;
QString FileEncoding = "UTF-16";

void TSerializationRegistry::RegisterClass(const TClassInfo& type, const QString& serializeName)
{
    if (!type.ClassAlias.isEmpty())
        RegisterClassAlias(type, type.ClassAlias);
    QString name = serializeName.isEmpty() ? type.SerializeName : serializeName;
    if (name.isEmpty() && !IsRegisteredWithoutName(type))
        return;
    name = (name.isEmpty() ? type.Name : name).toLower();

    TTables& tables = Tables();
    tables.SerializeNames[&type] = name;
    tables.RegisteredClasses[type.Name.toLower()] = &type;
    if (tables.RegisteredTypes.contains(name))
        return;
    tables.RegisteredTypes[name] = {&type};
    for (const QString& alias : type.SerializeAliases)
        tables.RegisteredTypes[alias.toLower()] = {&type};
}

void TSerializationRegistry::RegisterClassAlias(const TClassInfo& type, const QString& oldClassName)
{
    Tables().ClassAliases[oldClassName.toLower()] = type.Name;
}

void TSerializationRegistry::RegisterEnumValueAlias(const TEnumInfo& type, const QString& oldName,
                                                    const QString& newName)
{
    Tables().EnumAliases[{type.Name(), oldName.toLower()}] = newName;
}

void TSerializationRegistry::RegisterTypeConversion(const QString& oldTypeName, const QString& newTypeName,
                                                    TTypeConversionFunc conversion)
{
    Tables().TypeConversions[{oldTypeName.toLower(), newTypeName.toLower()}] = std::move(conversion);
}

void TSerializationRegistry::RegisterProxy(const TClassInfo& proxyClass, const QString& serializeName,
                                           const QString& id)
{
    if (FindClass(serializeName))
        throw Exception("Serialization type name : " + serializeName + " is already registered!");
    Tables().RegisteredTypes[serializeName.toLower()] = {&proxyClass, id};
}

const TClassInfo* TSerializationRegistry::FindClass(const QString& serializeName, QString* id)
{
    const TSerializationInfo info = Tables().RegisteredTypes.value(serializeName.toLower());
    if (id)
        *id = info.ID;
    return info.ClassType;
}

const TClassInfo* TSerializationRegistry::FindClassByClassName(const QString& className)
{
    return Tables().RegisteredClasses.value(GetClassAlias(className).toLower());
}

std::vector<const TClassInfo*> TSerializationRegistry::GetRegisteredClasses()
{
    return {Tables().SerializeNames.keyBegin(), Tables().SerializeNames.keyEnd()};
}

QString TSerializationRegistry::FindSerializeName(const TClassInfo& type)
{
    return Tables().SerializeNames.value(&type);
}

QString TSerializationRegistry::GetClassAlias(const QString& className)
{
    return Tables().ClassAliases.value(className.toLower(), className);
}

QString TSerializationRegistry::GetEnumValueAlias(const TEnumInfo& type, const QString& oldName)
{
    const QString newName = Tables().EnumAliases.value({type.Name(), oldName.toLower()});
    return newName.isEmpty() ? oldName : newName;
}

TTypeConversionFunc TSerializationRegistry::GetTypeConvertor(const QString& oldTypeName, const QString& newTypeName)
{
    return Tables().TypeConversions.value({oldTypeName.toLower(), newTypeName.toLower()});
}

QString GetSerializeName(const ISerializable& object)
{
    const auto* named = Supports<const ISerializeAs>(&object);
    return named ? named->GetSerializeAs() : TSerializationRegistry::FindSerializeName(object.ClassInfo());
}

TObjectTypeInfo GetObjectTypeInfo(const ISerializable& object)
{
    return {GetSerializeName(object), object.ClassInfo().SortedProperties};
}

} // namespace Quillax
