#pragma once

#include "Core/Object/Serializable.h"

namespace Quillax {

class ESerializableClassNotFound : public Exception {
public:
    ESerializableClassNotFound(const QString& classTypeName, const QString& message)
        : Exception(message), ClassTypeName(classTypeName)
    {}

    QString ClassTypeName;
};

using TTypeConversionFunc = std::function<QString(const QString&)>;

/// Tells readers and writers which class a stored name means, and how older names and values translate. Filled while
/// packages load and only read afterwards. All names are compared without regard to case.
class TSerializationRegistry {
public:
    /// Without `serializeName` the description's name is used. A class that has neither is registered only when it is
    /// one of the two bases or names its objects itself (`ISerializeAs`).
    static void RegisterClass(const TClassInfo& type, const QString& serializeName = {});
    template <class... T>
    static void RegisterClasses()
    {
        (RegisterClass(T::StaticClassInfo()), ...);
    }
    static void RegisterClassAlias(const TClassInfo& type, const QString& oldClassName);
    /// An empty `newName` removes the alias.
    static void RegisterEnumValueAlias(const TEnumInfo& type, const QString& oldName, const QString& newName);
    static void RegisterTypeConversion(const QString& oldTypeName, const QString& newTypeName,
                                       TTypeConversionFunc conversion);
    /// Raises when the name is taken.
    static void RegisterProxy(const TClassInfo& proxyClass, const QString& serializeName, const QString& id);

    /// `id` receives a proxy's ID, else the empty text.
    static const TClassInfo* FindClass(const QString& serializeName, QString* id = nullptr);
    /// The same as the above without an ID, and without a copy of the name when it names the class found last.
    static const TClassInfo* FindClass(QStringView serializeName);
    static const TClassInfo* FindClassByClassName(const QString& className);
    /// In no particular order.
    static std::vector<const TClassInfo*> GetRegisteredClasses();
    /// Empty for a class that is not registered.
    static QString FindSerializeName(const TClassInfo& type);
    /// These two give their argument back when it is no alias.
    static QString GetClassAlias(const QString& className);
    static QString GetEnumValueAlias(const TEnumInfo& type, const QString& oldName);
    static TTypeConversionFunc GetTypeConvertor(const QString& oldTypeName, const QString& newTypeName);
};

/// The type name under which files hold an object; empty when its class is not registered.
QString GetSerializeName(const ISerializable& object);

/// What a writer needs to know of an object.
struct TObjectTypeInfo {
    QString TypeName;
    /// Sorted by name; those to write are the ones that answer `IsStored`.
    std::span<const TPropertyInfo* const> Properties;
};

TObjectTypeInfo GetObjectTypeInfo(const ISerializable& object);

/// The host's say on a class that a reader does not know: the block is dropped unless it sets `raiseException`.
using TClassNotFoundProc = std::function<void(const QString& className, bool& raiseException)>;
extern TClassNotFoundProc ClassNotFoundProc;

/// "UTF-16" unless the host sets it to "UTF-8": how project files are written.
extern QString FileEncoding;

} // namespace Quillax
