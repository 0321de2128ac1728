#include "Core/Object/SerializationRegistry.h"

#include "Core/Object/DeferredRegistrations.h"
#include "Platform/Text/LowerText.h"
#include "Platform/Text/Text.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <optional>
#include <shared_mutex>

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

/// The tables with their lock: packages that register late do so while other threads may read.
struct TLockedTables {
    std::shared_mutex Mutex;
    TTables Tables;
    /// Counts the changes, so that a thread's memory of its last answer knows when it may be out of date.
    std::atomic<std::uint64_t> Generation = 0;
};

/// Room for the classes that the core and a few packages register, so that the tables do not rehash as they grow at
/// start.
constexpr qsizetype ExpectedClasses = 256;

TLockedTables* NewLockedTables()
{
    auto* locked = new TLockedTables;
    locked->Tables.SerializeNames.reserve(ExpectedClasses);
    locked->Tables.RegisteredClasses.reserve(ExpectedClasses);
    locked->Tables.RegisteredTypes.reserve(ExpectedClasses);
    return locked;
}

TLockedTables& LockedTables()
{
    static TLockedTables* tables = NewLockedTables();
    return *tables;
}

/// Calls `read` with the tables, under a shared lock.
template <class TRead>
auto Reading(TRead read)
{
    TLockedTables& locked = LockedTables();
    const std::shared_lock lock(locked.Mutex);
    return read(std::as_const(locked.Tables));
}

template <class TWrite>
void Writing(TWrite write)
{
    TLockedTables& locked = LockedTables();
    const std::unique_lock lock(locked.Mutex);
    write(locked.Tables);
    locked.Generation.fetch_add(1, std::memory_order_release);
}

/// Looks up once more when the answer is missing and packages that may hold the key wait to register.
template <class TLookUp>
auto LookingFurther(TRegistry registry, const QString& key, TLookUp lookUp)
{
    return LookUpRegistered(registry, key, [&] { return Reading(lookUp); });
}

/// A name as the tables hold it. A name of ASCII alone, as stored names are, is folded here: the folding of every
/// script takes a reader much longer, and gives the same for ASCII.
QString KeyOf(const QString& name)
{
    const bool isAscii = std::ranges::all_of(name, [](QChar c) { return c.unicode() < 0x80; });
    return isAscii ? LowerCase(name) : name.toLower();
}

QString ConversionKey(const QString& oldTypeName, const QString& newTypeName)
{
    return oldTypeName + u'>' + newTypeName;
}

QString AliasIn(const TTables& tables, const QString& className)
{
    return tables.ClassAliases.value(KeyOf(className), className);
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

    NoteRegisteredName(TRegistry::StoredType, name);
    for (const QString& alias : type.SerializeAliases)
        NoteRegisteredName(TRegistry::StoredType, alias);
    NoteRegisteredName(TRegistry::ClassName, type.Name);
    Writing([&](TTables& tables) {
        tables.SerializeNames[&type] = name;
        tables.RegisteredClasses[type.Name.toLower()] = &type;
        if (tables.RegisteredTypes.contains(name))
            return;
        tables.RegisteredTypes[name] = {&type};
        for (const QString& alias : type.SerializeAliases)
            tables.RegisteredTypes[alias.toLower()] = {&type};
    });
}

void TSerializationRegistry::RegisterClassAlias(const TClassInfo& type, const QString& oldClassName)
{
    NoteRegisteredName(TRegistry::ClassName, oldClassName);
    Writing([&](TTables& tables) { tables.ClassAliases[oldClassName.toLower()] = type.Name; });
}

void TSerializationRegistry::RegisterEnumValueAlias(const TEnumInfo& type, const QString& oldName,
                                                    const QString& newName)
{
    Writing([&](TTables& tables) { tables.EnumAliases[{type.Name(), oldName.toLower()}] = newName; });
}

void TSerializationRegistry::RegisterTypeConversion(const QString& oldTypeName, const QString& newTypeName,
                                                    TTypeConversionFunc conversion)
{
    NoteRegisteredName(TRegistry::TypeConversion, ConversionKey(oldTypeName, newTypeName));
    Writing([&](TTables& tables) {
        tables.TypeConversions[{oldTypeName.toLower(), newTypeName.toLower()}] = std::move(conversion);
    });
}

void TSerializationRegistry::RegisterProxy(const TClassInfo& proxyClass, const QString& serializeName,
                                           const QString& id)
{
    if (FindClass(serializeName))
        throw Exception("Serialization type name : " + serializeName + " is already registered!");
    NoteRegisteredName(TRegistry::StoredType, serializeName);
    Writing([&](TTables& tables) { tables.RegisteredTypes[serializeName.toLower()] = {&proxyClass, id}; });
}

namespace {

/// A reader asks for the same stored type again and again, and the table's entry for it is no longer in the processor's
/// cache by the time it asks once more: each thread keeps its last answer for as long as no table changes.
struct TLastFound {
    std::uint64_t Generation = 0;
    QString Key;
    TSerializationInfo Info;
};

TLastFound& LastFound()
{
    thread_local TLastFound last;
    return last;
}

/// The stored type of `name`, spelt in any case, from the thread's last answer when it is for the same name but for
/// the case of its ASCII letters: such a name is not folded then. `text` gives the name as a text, for the look-up in
/// the tables. Valid until the thread asks again.
template <class TText>
const TSerializationInfo* FindType(QStringView name, TText text)
{
    TLastFound& last = LastFound();
    if (!last.Key.isEmpty() && SameAsLowerText(name, last.Key) &&
        last.Generation == LockedTables().Generation.load(std::memory_order_acquire))
        return &last.Info;
    const QString key = KeyOf(text());
    std::uint64_t generation = 0;
    const auto info = LookingFurther(TRegistry::StoredType, key, [&](const TTables& tables) {
        generation = LockedTables().Generation.load(std::memory_order_relaxed);
        const auto found = tables.RegisteredTypes.constFind(key);
        return found == tables.RegisteredTypes.cend() ? std::nullopt : std::optional(*found);
    });
    if (!info)
        return nullptr;
    last = {generation, key, *info};
    return &last.Info;
}

} // namespace

const TClassInfo* TSerializationRegistry::FindClass(const QString& serializeName, QString* id)
{
    const TSerializationInfo* info = FindType(serializeName, [&] { return serializeName; });
    if (id)
        *id = info ? info->ID : QString();
    return info ? info->ClassType : nullptr;
}

const TClassInfo* TSerializationRegistry::FindClass(QStringView serializeName)
{
    const TSerializationInfo* info = FindType(serializeName, [&] { return serializeName.toString(); });
    return info ? info->ClassType : nullptr;
}

const TClassInfo* TSerializationRegistry::FindClassByClassName(const QString& className)
{
    return LookingFurther(TRegistry::ClassName, className, [&](const TTables& tables) {
        return tables.RegisteredClasses.value(KeyOf(AliasIn(tables, className)));
    });
}

std::vector<const TClassInfo*> TSerializationRegistry::GetRegisteredClasses()
{
    CompleteDeferredRegistrations();
    return Reading([](const TTables& tables) {
        return std::vector<const TClassInfo*>(tables.SerializeNames.keyBegin(), tables.SerializeNames.keyEnd());
    });
}

QString TSerializationRegistry::FindSerializeName(const TClassInfo& type)
{
    return Reading([&](const TTables& tables) { return tables.SerializeNames.value(&type); });
}

QString TSerializationRegistry::GetClassAlias(const QString& className)
{
    return Reading([&](const TTables& tables) { return AliasIn(tables, className); });
}

QString TSerializationRegistry::GetEnumValueAlias(const TEnumInfo& type, const QString& oldName)
{
    const QString newName = Reading([&](const TTables& tables) {
        return tables.EnumAliases.value({type.Name(), KeyOf(oldName)});
    });
    return newName.isEmpty() ? oldName : newName;
}

TTypeConversionFunc TSerializationRegistry::GetTypeConvertor(const QString& oldTypeName, const QString& newTypeName)
{
    const std::pair key(KeyOf(oldTypeName), KeyOf(newTypeName));
    return LookingFurther(TRegistry::TypeConversion, ConversionKey(oldTypeName, newTypeName),
                          [&](const TTables& tables) { return tables.TypeConversions.value(key); });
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
