#pragma once

#include "Platform/Files/Descriptor.h"
#include "Platform/Files/Path.h"

namespace Quillax {

/// Creates an empty file that must not exist yet. No descriptor on failure; `errno` then says why.
TDescriptor CreateNewFile(const TPath& path, unsigned mode = 0600);

/// Creates an empty private file with a new name in `folder` (by default the temporary one) and gives its path.
QString CreateTemporaryFile(const QString& prefix, const QString& extension = ".tmp", const QString& folder = {});
/// Creates a private folder with a new name in the temporary folder and gives its path.
QString CreateTemporaryFolder(const QString& prefix);
/// `prefix`, eight random hexadecimal digits and `extension`.
QString RandomFileName(const QString& prefix, const QString& extension);

/// A new path in `folder` for a file that is about to take another's place: ".quillax-PID-RANDOM.tmp". A writer that
/// is killed leaves it behind, so it calls `SweepAbandonedReplacements` first.
TPath ReplacementPath(const TPath& folder);
/// Removes the replacements in `folder` whose process is gone, the first time that this process writes there.
void SweepAbandonedReplacements(const TPath& folder);

/// A temporary file that is deleted with this object.
class TTemporaryFile {
public:
    explicit TTemporaryFile(const QString& prefix, const QString& extension = ".tmp", QByteArrayView content = {});
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;
    ~TTemporaryFile();

    const QString& Path() const { return FPath; }

private:
    QString FPath;
};

/// A temporary folder that is deleted, with all it holds, with this object.
class TTemporaryFolder {
public:
    explicit TTemporaryFolder(const QString& prefix) : FPath(CreateTemporaryFolder(prefix)) {}
    TTemporaryFolder(const TTemporaryFolder&) = delete;
    TTemporaryFolder& operator=(const TTemporaryFolder&) = delete;
    ~TTemporaryFolder();

    const QString& Path() const { return FPath; }

private:
    QString FPath;
};

} // namespace Quillax
