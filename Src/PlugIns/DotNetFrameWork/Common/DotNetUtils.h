#pragma once

// Look-ups in the key store that the .NET tool actions and their pages share. They only read, and a missing key
// gives an empty text.

#include <QString>

#include <cstdint>

namespace Quillax {

/// The file of a registered type library: "TypeLib\{guid}\major.minor\lcid\win32", the version in hexadecimal, else
/// in decimal.
QString FindTypLib(const QString& guid, int major, int minor, int lcid);
/// The folder of the global assembly cache, with its separator; empty when it does not exist.
QString GetGACFolder();
/// The folder that the key store's "AssemblyFolders" names after the last component of `path`.
QString FindAssemblyKeyFolder(const QString& path);
/// The first sub-key of `keyPath` whose name holds `name`, ignoring case, with its "|" turned into "\".
QString FindAssemblyPath(const QString& name, std::uint32_t rootKey, const QString& keyPath);

} // namespace Quillax
