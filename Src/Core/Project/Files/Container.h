#pragma once

// The compressed form of a project: a zip archive with one entry, which is named after the project's version.

#include "Core/Interfaces/Types.h"

#include <QByteArray>

namespace Quillax {

/// Safely replaces the file by an archive of a current project's text, encrypted with the container password or not.
void ZipProject(const QString& fileName, const QByteArray& project, bool usePassword);

/// The version's entry; where that is missing or empty, the first one. An archive without entries gives nothing.
QByteArray UnzipProject(const QString& fileName, TProjectFileVersion version);

} // namespace Quillax
