/*
 * Makes files and folders under random names, and clears away replacement files that ended
 * processes left behind. A creation that fails because its name is taken draws another name, so no
 * check beforehand is needed. Replacement names carry the number of the process that made them,
 * and the sweep judges by that number alone. The set of swept folders is shared by all threads
 * under a mutex.
 */
#include "Platform/Files/Temporary.h"

#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/Stream.h"
#include "Platform/Files/TreeDeletion.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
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
        // `create` must leave `errno` as its failed call set it. Only a taken name is worth
        // another draw; other errors would likely return with each name, so they raise.
        if (errno != EEXIST)
            RaiseFileError<EFCreateError>("create file", path.Text(), errno);
    }
}

constexpr std::string_view ReplacementPrefix = ".quillax-";
constexpr std::string_view ReplacementExtension = ".tmp";

bool IsProcessGone(pid_t process)
{
    // Signal 0 sends nothing and only asks whether the process exists. `EPERM` means that it runs
    // under another user, so only `ESRCH` counts as gone. A number that a new process has taken
    // over keeps the file.
    return process != getpid() && kill(process, 0) != 0 && errno == ESRCH;
}

/// The process of a name that `ReplacementPath` gives: prefix, process, '-', eight hexadecimal digits, extension.
/// Read without a pattern, which would cost more to compile than the folder to read.
std::optional<pid_t> ReplacingProcess(std::string_view name)
{
    constexpr std::string_view prefix = ReplacementPrefix, extension = ReplacementExtension;
    constexpr std::size_t randomLength = 8;
    // The 2 stands for at least one digit of the process and the '-' after it, so the shortest
    // name has 9 + 2 + 8 + 4 = 23 characters. Without this check the subtraction below could wrap
    // around.
    if (!name.starts_with(prefix) || !name.ends_with(extension) ||
        name.size() < prefix.size() + 2 + randomLength + extension.size())
        return {};
    const std::string_view process =
        name.substr(prefix.size(), name.size() - prefix.size() - extension.size() - randomLength - 1);
    const std::string_view random = name.substr(prefix.size() + process.size() + 1, randomLength);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isHex = [&](char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); };
    if (name[prefix.size() + process.size()] != '-' || !std::ranges::all_of(process, isDigit) ||
        !std::ranges::all_of(random, isHex))
        return {};
    pid_t value = 0;
    const auto [end, error] = std::from_chars(process.data(), process.data() + process.size(), value);
    // A number too large for `pid_t` gives nothing, so such a file is left alone.
    return error == std::errc() && end == process.data() + process.size() ? std::optional(value) : std::nullopt;
}

void RemoveAbandonedReplacements(const TPath& folder)
{
    struct TCloser {
        void operator()(DIR* entries) const { closedir(entries); }
    };
    const std::unique_ptr<DIR, TCloser> entries(opendir(folder.Native()));
    if (!entries)
        return;
    while (const dirent* entry = readdir(entries.get())) {
        const auto process = ReplacingProcess(entry->d_name);
        // The name is removed relative to the open folder, so a folder renamed meanwhile does not
        // matter. A failure is ignored, since the sweep is only tidying.
        if (process && IsProcessGone(*process))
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
        // The lock covers only the set, so that reading a slow folder holds up no other thread. A
        // second thread may go on while the first still sweeps: files of this process are never
        // removed.
        const std::lock_guard lock(mutex);
        if (!swept.insert(folder.Text()).second)
            return;
    }
    RemoveAbandonedReplacements(folder);
}

TPath ReplacementPath(const TPath& folder)
{
    SweepAbandonedReplacements(folder);
    const auto text = [](std::string_view piece) { return QLatin1StringView(piece.data(), qsizetype(piece.size())); };
    return folder /
           RandomFileName(text(ReplacementPrefix) + QString::number(getpid()) + u'-', text(ReplacementExtension));
}

TDescriptor CreateNewFile(const TPath& path, unsigned mode)
{
    // `O_EXCL` makes the check and the creation one step, and refuses a symbolic link at the name
    // too, even one that leads nowhere.
    return TDescriptor(open(path.Native(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode));
}

QString RandomFileName(const QString& prefix, const QString& extension)
{
    // Four bytes give the eight lower-case digits that `ReplacingProcess` looks for; a change here
    // must be made there too.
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
    // The destructor does not run for an object whose constructor raised, so the file must be
    // deleted here.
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
    // An exception that left a destructor would end the program.
    try {
        DeleteTree(FPath);
    } catch (const EOSError&) {
        // What cannot be deleted is left to the system's own tidying.
    }
}

} // namespace Quillax
