/*
 * Answers questions about installed .NET parts by reading registry keys, without writing to them.
 * Most look-ups go through DefaultValue, which turns a key that is missing or unreadable into "no
 * value", and the public functions turn that into an empty text. Callers therefore test for an
 * empty result and need no exception handling for a failed read.
 */
#include "PlugIns/DotNetFrameWork/Common/DotNetUtils.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Storage/Registry.h"

namespace Quillax {
namespace {

std::optional<QString> DefaultValue(TRootKey root, const QString& path)
{
    // A missing key and a failed read give the same nullopt, but a value that exists and is empty
    // comes back as an empty text, so FindTypLib does not go on to its second look-up for it.
    const auto key = TRegistryKey::Open(root, path);
    if (!key)
        return std::nullopt;
    try {
        return key->ReadString({});
    } catch (const ERegistryException&) {
        return std::nullopt;
    }
}

QString Hex(int number)
{
    return QString::number(number, 16).toUpper();
}

/// Where Mono keeps the assemblies that it shares, as the Windows folder's "assembly\GAC" is on Windows.
constexpr char SharedAssemblies[] = "/usr/lib/mono/gac/";

} // namespace

QString FindTypLib(const QString& guid, int major, int minor, int lcid)
{
    const QString key = "TypeLib\\" + guid + "\\";
    // The language id is hexadecimal in both look-ups: 1033 becomes "409". Only the version
    // differs, so 10.0 is tried as "A.0" and then as "10.0".
    const QString tail = "\\" + Hex(lcid) + "\\win32";
    if (const auto file = DefaultValue(HKEY_CLASSES_ROOT, key + Hex(major) + "." + Hex(minor) + tail))
        return *file;
    return DefaultValue(HKEY_CLASSES_ROOT, key + QString::number(major) + "." + QString::number(minor) + tail)
        .value_or(QString());
}

QString GetGACFolder()
{
    QString folder;
    if (const auto key = TRegistryKey::Open(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Fusion"))
        try {
            folder = key->ReadString("CacheLocation");
        } catch (const ERegistryException&) {
        }
    // An absent key, an unreadable value and an empty one all end here, and the existence check
    // below then applies to whichever folder was chosen.
    if (folder.isEmpty())
        folder = SharedAssemblies;
    return DirectoryExists(folder) ? IncludeTrailingPathDelimiter(folder) : QString();
}

QString FindAssemblyKeyFolder(const QString& path)
{
    const auto last = std::find_if(path.rbegin(), path.rend(), IsPathDelimiter);
    if (last == path.rend())
        return {};
    // The reverse distance is the number of characters after the last delimiter: "C:/Lib/Foo"
    // gives 3 and so "Foo".
    const QString component = path.right(int(last - path.rbegin()));
    if (component == "primary interop assemblies")
        return QStringLiteral("\\Program Files\\Microsoft.NET\\Primary Interop Assemblies\\");
    return DefaultValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\.NETFramework\\AssemblyFolders\\" + component)
        .value_or(QString());
}

QString FindAssemblyPath(const QString& name, std::uint32_t rootKey, const QString& keyPath)
{
    const auto key = TRegistryKey::Open(rootKey, keyPath);
    if (!key)
        return {};
    // Any sub-key that contains the name matches, so a short name can hit a longer key; the first
    // in KeyNames order wins.
    for (const QString& subKey : key->KeyNames())
        if (subKey.toUpper().contains(name.toUpper()))
            return QString(subKey).replace(u'|', u'\\');
    return {};
}

} // namespace Quillax
