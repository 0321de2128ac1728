#include "Platform/Files/Temporary.h"

#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/Stream.h"
#include "Platform/Files/TreeDeletion.h"

#include <QRegularExpression>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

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

const QString ReplacementPrefix = ".quillax-";
const QString ReplacementExtension = ".tmp";

bool IsProcessGone(pid_t process)
{
    return process != getpid() && kill(process, 0) != 0 && errno == ESRCH;
}

void RemoveAbandonedReplacements(const TPath& folder)
{
    // The names that `ReplacementPath` gives, with the process in the first group.
    static const QRegularExpression abandoned("^" + QRegularExpression::escape(ReplacementPrefix) +
                                              "([0-9]+)-[0-9a-f]{8}" +
                                              QRegularExpression::escape(ReplacementExtension) + "$");
    struct TCloser {
        void operator()(DIR* entries) const { closedir(entries); }
    };
    const std::unique_ptr<DIR, TCloser> entries(opendir(folder.Native()));
    if (!entries)
        return;
    while (const dirent* entry = readdir(entries.get())) {
        const auto match = abandoned.match(QString::fromLocal8Bit(entry->d_name));
        if (match.hasMatch() && IsProcessGone(pid_t(match.captured(1).toLongLong())))
            unlinkat(dirfd(entries.get()), entry->d_name, 0);
    }
}

} // namespace

/// Once a folder for each process: a copy of many files into one folder must not look at it each time.
void SweepAbandonedReplacements(const TPath& folder)
{
    static std::mutex mutex;
    static std::set<QString> swept;
    {
        const std::lock_guard lock(mutex);
        if (!swept.insert(folder.Text()).second)
            return;
    }
    RemoveAbandonedReplacements(folder);
}

TPath ReplacementPath(const TPath& folder)
{
    SweepAbandonedReplacements(folder);
    return folder / RandomFileName(ReplacementPrefix + QString::number(getpid()) + u'-', ReplacementExtension);
}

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
