#include "Platform/Storage/ProgID.h"

#include "Platform/Files/Path.h"
#include "Platform/Storage/Registry.h"
#include "Platform/System/SharedLibrary.h"

namespace Quillax {
namespace {

constexpr char UserClasses[] = "Software\\Classes\\";

QString ClassIDKey(const QString& progID)
{
    return progID + "\\CLSID";
}

QString ServerKey(const QString& classID)
{
    return "CLSID\\" + classID + "\\InprocServer32";
}

std::optional<QString> FindDefaultValue(const QString& path)
{
    auto key = TRegistryKey::Open(HKEY_CURRENT_USER, UserClasses + path);
    if (!key)
        key = TRegistryKey::Open(HKEY_CLASSES_ROOT, path);
    const QString value = key ? key->ReadString({}) : QString();
    return value.isEmpty() ? std::nullopt : std::optional(value);
}

TSharedLibrary LoadServer(const QString& path)
{
    try {
        return TSharedLibrary(TPath(path).Text());
    } catch (const ELibraryError& error) {
        throw EClassFactoryError(error.Message());
    }
}

} // namespace

void RegisterComClass(const QString& progID, const QString& classID, const QString& sharedObject)
{
    TRegistryKey::Create(HKEY_CURRENT_USER, UserClasses + ServerKey(classID)).WriteString({}, sharedObject);
    TRegistryKey::Create(HKEY_CURRENT_USER, UserClasses + ClassIDKey(progID)).WriteString({}, classID);
}

std::optional<QString> FindClassID(const QString& progID)
{
    return FindDefaultValue(ClassIDKey(progID));
}

TRef<IDispatch> CreateComObject(const QString& classID)
{
    const auto path = FindDefaultValue(ServerKey(classID));
    if (!path)
        throw EClassFactoryError("Class not registered, ClassID: " + classID);

    const TSharedLibrary server = LoadServer(*path);
    TRef<IDispatch> object;
    if (auto* factory = server.Find<TClassFactory>(ClassFactoryName))
        factory(classID.toUpper(), object);
    if (!object)
        throw EClassFactoryError(*path + " does not supply the class " + classID);
    return object;
}

TRef<IDispatch> CreateOleObject(const QString& progID)
{
    const auto classID = FindClassID(progID);
    if (!classID)
        throw EClassFactoryError("Invalid class string, ProgID: \"" + progID + "\"");
    return CreateComObject(*classID);
}

} // namespace Quillax
