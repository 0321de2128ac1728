#pragma once

#include <QString>

// Where the product keeps its files, and what it knows of its host.

namespace Quillax {

/// "Orvanta Projects/" in the user's documents folder, which is created; empty when that fails.
QString GetDefaultProjectDir();

/// The machine's options file.
QString GetProductIniFileName();
QString GetProductUserIniFileName();
QString GetJQUserVariablesIniFileName();
QString GetUserPersistentVarFile();

/// Whether the machine's options file could be opened for writing when this was first asked.
bool IsQuellbrookINIWritable();

/// Whether the host is the interactive studio.
bool _ISIDE();
void SetIsIDE(bool isIDE);

} // namespace Quillax
