#pragma once

// The stored form of the key store, in UTF-8. What would be misread in a name or a text is written as %XX.
//     [HKEY_CURRENT_USER\Software\Example]
//     Greeting=string:50%25 done
//     Count=dword:12

#include "Platform/Files/Path.h"
#include "Platform/Storage/Registry.h"
#include "Platform/Text/Text.h"

#include <map>

namespace Quillax {

using TRegistryValues = std::map<QString, TRegistryValue, TNameLess>;
/// By full path, root name included.
using TRegistryKeys = std::map<QString, TRegistryValues, TNameLess>;

/// A missing file has no keys. A damaged one raises `ERegistryException`, so that it is never written over.
TRegistryKeys LoadRegistryFile(const TPath& file);
/// `newFileMode` is for a file that did not exist. Where `isNewFile`, one that another process created meanwhile is
/// kept, and the answer is false.
bool SaveRegistryFile(const TPath& file, const TRegistryKeys& keys, unsigned newFileMode, bool isNewFile = false);

} // namespace Quillax
