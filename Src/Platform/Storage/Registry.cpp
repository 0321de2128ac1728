/*
 * Keeps the key store in two text files and holds none of it in memory between calls. A
 * `TRegistryKey` carries just a root and a cleaned path; lookups load the whole file afresh and
 * search it by full path. Writes and deletions go through `Change`, which locks, loads, lets a
 * callback edit the map and saves it if the callback answers true. A key may thus be deleted by
 * another process while it is open here: reads then find nothing, and a write makes it again.
 */
#include "Platform/Storage/Registry.h"

#include "Platform/Files/FileOperations.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/FileLock.h"
#include "Platform/Storage/RegistryFile.h"

namespace Quillax {
namespace {

// The empty result marks a number that is no root; `Open` and `Create` rely on it.
QString RootName(TRootKey root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return u"HKEY_CLASSES_ROOT"_s;
    case HKEY_CURRENT_USER:
        return u"HKEY_CURRENT_USER"_s;
    case HKEY_LOCAL_MACHINE:
        return u"HKEY_LOCAL_MACHINE"_s;
    case HKEY_USERS:
        return u"HKEY_USERS"_s;
    case HKEY_CURRENT_CONFIG:
        return u"HKEY_CURRENT_CONFIG"_s;
    default:
        return {};
    }
}

QString FullPath(TRootKey root, const QString& path)
{
    return path.isEmpty() ? RootName(root) : RootName(root) + u'\\' + path;
}

// Four roots can share the machine's file because each full path starts with the name of its root.
TPath FileOf(TRootKey root)
{
    return root == HKEY_CURRENT_USER ? UserConfigFolder() + "/Quillax/User.keys"
                                     : MachineConfigFolder() + "/Quillax/Machine.keys";
}

TRegistryValues ValuesOf(TRootKey root, const QString& path)
{
    // A missing key gives an empty map: the index operator adds it to the temporary copy alone,
    // not to the file.
    return LoadRegistryFile(FileOf(root))[FullPath(root, path)];
}

/// Writes the file when `change` answers true. Readers need no lock, since the file is replaced whole.
bool Change(TRootKey root, const std::function<bool(TRegistryKeys&)>& change)
{
    const TPath file = FileOf(root);
    for (;;) {
        // A file that is not there yet has no lock among processes, so one that another process creates meanwhile
        // is kept, and changed in its turn under its lock.
        const TFileLock lock(file);
        // This must come before the load. A file that appears between the two makes the save
        // answer false, and the loop starts again; in the other order it would be replaced by keys
        // loaded before it existed.
        const bool isNewFile = !EntryExists(file);
        TRegistryKeys keys = LoadRegistryFile(file);
        // `change` may run more than once, each time on freshly loaded keys, so it must keep
        // nothing from an earlier pass.
        if (!change(keys))
            return false;
        ForceDirectories(file.Parent());
        if (SaveRegistryFile(file, keys, root == HKEY_CURRENT_USER ? 0600 : 0644, isNewFile))
            return true;
    }
}

/// The key, made with its parents when it is missing.
TRegistryValues& ForceKey(TRegistryKeys& keys, const QString& fullPath)
{
    // For `A\B\C` the backslashes at 1 and 3 give the parents `A` and `A\B`; then -1 ends the
    // loop. `try_emplace` leaves the values of an existing parent alone.
    for (qsizetype end = 0; (end = fullPath.indexOf(u'\\', end + 1)) > 0;)
        keys.try_emplace(fullPath.left(end));
    return keys[fullPath];
}

[[noreturn]] void RaiseInvalidType(const QString& name)
{
    throw ERegistryException("Invalid data type for '" + name + "'");
}

} // namespace

// Keys are found by their full text, so each needs one spelling: `\Software\\Example\` becomes
// `Software\Example`.
TRegistryKey::TRegistryKey(TRootKey root, const QString& path)
    : FRoot(root), FPath(path.split(u'\\', Qt::SkipEmptyParts).join(u'\\'))
{}

std::optional<TRegistryKey> TRegistryKey::Open(TRootKey root, const QString& path)
{
    const TRegistryKey key(root, path);
    // A known root exists even before its file does, so an empty path needs no load.
    const bool exists = !RootName(root).isEmpty() &&
                        (key.FPath.isEmpty() || LoadRegistryFile(FileOf(root)).contains(FullPath(root, key.FPath)));
    return exists ? std::optional(key) : std::nullopt;
}

TRegistryKey TRegistryKey::Create(TRootKey root, const QString& path)
{
    if (const auto key = Open(root, path))
        return *key;
    // An unknown root must stop here, since `FileOf` would send it to the machine's file.
    if (RootName(root).isEmpty())
        throw ERegistryException("Failed to create key " + path);
    const TRegistryKey key(root, path);
    // Another process may have made the key since `Open` looked; `ForceKey` then changes nothing
    // in it.
    Change(root, [&](TRegistryKeys& keys) {
        ForceKey(keys, FullPath(root, key.FPath));
        return true;
    });
    return key;
}

QStringList TRegistryKey::KeyNames() const
{
    // With the prefix `R\A\`, `R\A\B` is listed as `B`, while `R\A\B\C` has a further backslash
    // and is passed over. `R\A` itself lacks the closing backslash.
    const QString prefix = FullPath(FRoot, FPath) + u'\\';
    QStringList names;
    for (const auto& [path, values] : LoadRegistryFile(FileOf(FRoot)))
        if (StartsText(prefix, path) && path.indexOf(u'\\', prefix.size()) < 0)
            names.append(path.mid(prefix.size()));
    return names;
}

QStringList TRegistryKey::ValueNames() const
{
    QStringList names;
    for (const auto& [name, value] : ValuesOf(FRoot, FPath))
        names.append(name);
    return names;
}

std::optional<TRegistryValue> TRegistryKey::Find(const QString& name) const
{
    const TRegistryValues values = ValuesOf(FRoot, FPath);
    const auto found = values.find(name);
    return found != values.end() ? std::optional(found->second) : std::nullopt;
}

QString TRegistryKey::ReadString(const QString& name) const
{
    // The default value is an empty `String`, so a missing value passes the type check below.
    const TRegistryValue value = Find(name).value_or(TRegistryValue());
    if (value.Type != TRegistryType::String && value.Type != TRegistryType::ExpandString)
        RaiseInvalidType(name);
    return value.Text;
}

std::uint32_t TRegistryKey::ReadDWord(const QString& name) const
{
    const auto value = Find(name);
    if (!value)
        throw ERegistryException("Failed to get data for '" + name + "'");
    if (value->Type != TRegistryType::DWord)
        RaiseInvalidType(name);
    return value->Number;
}

void TRegistryKey::Write(const QString& name, const TRegistryValue& value) const
{
    Change(FRoot, [&](TRegistryKeys& keys) {
        ForceKey(keys, FullPath(FRoot, FPath))[name] = value;
        return true;
    });
}

void TRegistryKey::WriteDWord(const QString& name, std::uint32_t number) const
{
    Write(name, {.Type = TRegistryType::DWord, .Number = number});
}

bool TRegistryKey::DeleteValue(const QString& name) const
{
    // Indexing may add a missing key to the loaded map, but then nothing is erased, and the false
    // answer discards the map unsaved.
    return Change(FRoot, [&](TRegistryKeys& keys) { return keys[FullPath(FRoot, FPath)].erase(name) > 0; });
}

bool TRegistryKey::Delete() const
{
    const QString prefix = FullPath(FRoot, FPath) + u'\\';
    // The backslash added to both sides lets `R\A` match itself and `R\A\B`, but not its neighbour
    // `R\AB`.
    const auto isInside = [&](const auto& key) { return StartsText(prefix, QString(key.first + u'\\')); };
    return !FPath.isEmpty() && Change(FRoot, [&](TRegistryKeys& keys) { return std::erase_if(keys, isInside) > 0; });
}

} // namespace Quillax
