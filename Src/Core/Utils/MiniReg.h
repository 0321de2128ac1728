#pragma once

// The key store in single calls that never raise. A path is a key, a backslash and the name of a value.

#include "Platform/Storage/Registry.h"

namespace Quillax {

/// These create the key when it is missing. The texts of a multi-string are separated by NUL characters.
bool RegSetString(TRootKey root, const QString& path, const QString& text);
bool RegSetExpandString(TRootKey root, const QString& path, const QString& text);
bool RegSetMultiString(TRootKey root, const QString& path, const QString& texts);
bool RegSetDWORD(TRootKey root, const QString& path, std::uint32_t number);

/// Nothing for a value that is missing or of another type.
std::optional<QString> RegGetString(TRootKey root, const QString& path);
std::optional<QString> RegGetExpandString(TRootKey root, const QString& path);
std::optional<QString> RegGetMultiString(TRootKey root, const QString& path);
std::optional<std::uint32_t> RegGetDWORD(TRootKey root, const QString& path);

std::optional<TRegistryType> RegGetValueType(TRootKey root, const QString& path);
bool RegValueExists(TRootKey root, const QString& path);
/// Whether the key part of the path exists.
bool RegKeyExists(TRootKey root, const QString& path);

bool RegDelValue(TRootKey root, const QString& path);
/// Deletes the key that the whole path names, unless it has subkeys.
bool RegDelKey(TRootKey root, const QString& path);

/// The names in a key, joined by CR LF; nothing when there is no such key.
std::optional<QString> RegEnumKeys(TRootKey root, const QString& keyPath);
std::optional<QString> RegEnumValues(TRootKey root, const QString& keyPath);

} // namespace Quillax
