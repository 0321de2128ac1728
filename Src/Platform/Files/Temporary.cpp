#include "Platform/Files/Temporary.h"

#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/Stream.h"
#include "Platform/Files/TreeDeletion.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>

namespace Quillax {
namespace {

/// Draws names until `create` succeeds with one.
QString CreateUnderNewName(const TPath& folder, const QString& prefix, const QString& extension,
                           const std::function<bool(const TPath&)>& create)
{
    for (;;) {
        const TPath path = folder / RandomFileName(prefix, extension);
        if (create(path))
            return path.Text();
        if (errno != EEXIST)
            RaiseFileError<EFCreateError>("create file", path.Text(), errno);
    }
}

} // namespace

TDescriptor CreateNewFile(const TPath& path, unsigned mode)
{
    return TDescriptor(open(path.Native(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode));
}

QString RandomFileName(const QString& prefix, const QString& extension)
{
    QByteArray random(4, '\0');
    if (getrandom(random.data(), random.size(), 0) < 0)
        RaiseLastOSError();
    return prefix + QString::fromLatin1(random.toHex()) + extension;
}

QString CreateTemporaryFile(const QString& prefix, const QString& extension, const QString& folder)
{
    return CreateUnderNewName(folder.isEmpty() ? TempFolder() : folder, prefix, extension,
                              [](const TPath& path) { return bool(CreateNewFile(path)); });
}

QString CreateTemporaryFolder(const QString& prefix)
{
    return CreateUnderNewName(TempFolder(), prefix, {},
                              [](const TPath& path) { return mkdir(path.Native(), 0700) == 0; });
}

TTemporaryFile::TTemporaryFile(const QString& prefix, const QString& extension, QByteArrayView content)
    : FPath(CreateTemporaryFile(prefix, extension))
{
    try {
        if (!content.isEmpty())
            TFileStream(FPath, TOpenMode::Write).WriteBytes(content);
    } catch (const EOSError&) {
        TryDeleteFile(FPath);
        throw;
    }
}

TTemporaryFile::~TTemporaryFile()
{
    TryDeleteFile(FPath);
}

TTemporaryFolder::~TTemporaryFolder()
{
    try {
        DeleteTree(FPath);
    } catch (const EOSError&) {
        // What cannot be deleted is left to the system's own tidying.
    }
}

} // namespace Quillax
