#pragma once

#include "Platform/Base/Exception.h"

#include <QStringList>

#include <cstdint>
#include <optional>

namespace Quillax {

QUILLAX_EXCEPTION(ERegistryException, Exception);

/// Projects and scripts know the roots by these numbers.
using TRootKey = std::uint32_t;
inline constexpr TRootKey HKEY_CLASSES_ROOT = 0x80000000;
inline constexpr TRootKey HKEY_CURRENT_USER = 0x80000001;
inline constexpr TRootKey HKEY_LOCAL_MACHINE = 0x80000002;
inline constexpr TRootKey HKEY_USERS = 0x80000003;
inline constexpr TRootKey HKEY_CURRENT_CONFIG = 0x80000005;

enum class TRegistryType { String, ExpandString, MultiString, DWord, Binary };

/// The member that its type names holds the data.
struct TRegistryValue {
    TRegistryType Type = TRegistryType::String;
    QString Text; ///< The texts of a `MultiString` are separated by NUL characters.
    std::uint32_t Number = 0;
    QByteArray Bytes;
};

/// An open key of the key store: typed values in a tree of keys separated by backslashes, all names case-blind. The
/// user's root is one file and the other roots share the machine's. Every operation reads or writes the file at once,
/// safely against other processes; a refused write raises `EOSError`. The empty name is a key's default value.
class TRegistryKey {
public:
    /// Nothing when the key, or such a root, does not exist. An empty path opens the root.
    static std::optional<TRegistryKey> Open(TRootKey root, const QString& path);
    /// Opens the key, creating it and its parents when they are missing.
    static TRegistryKey Create(TRootKey root, const QString& path);

    /// Without the root, and without leading, trailing or doubled backslashes.
    const QString& Path() const { return FPath; }
    QStringList KeyNames() const;
    QStringList ValueNames() const;

    std::optional<TRegistryValue> Find(const QString& name) const;
    /// Empty for a missing value; raises `ERegistryException` for one that is no string.
    QString ReadString(const QString& name) const;
    /// Raises `ERegistryException` for a value that is missing or of another type.
    std::uint32_t ReadDWord(const QString& name) const;

    void Write(const QString& name, const TRegistryValue& value) const;
    void WriteString(const QString& name, const QString& text) const { Write(name, {.Text = text}); }
    void WriteDWord(const QString& name, std::uint32_t number) const;

    /// False when there was none.
    bool DeleteValue(const QString& name) const;
    /// Deletes this key with all below it. False when it has gone already, and for a root.
    bool Delete() const;

private:
    TRegistryKey(TRootKey root, const QString& path);

    TRootKey FRoot;
    QString FPath;
};

} // namespace Quillax
