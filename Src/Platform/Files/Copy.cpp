#include "Platform/Files/Copy.h"

#include "Platform/Base/Finally.h"
#include "Platform/Files/Attributes.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Files/Temporary.h"
#include "Platform/Threads/WorkPool.h"

#include <cerrno>
#include <fcntl.h>
#include <climits>
#include <sys/xattr.h>
#include <unistd.h>

namespace Quillax {
namespace {

/// Large enough to cost nothing, small enough for a prompt stop.
constexpr std::int64_t KernelBlock = 8 * 1024 * 1024;
constexpr std::int64_t MemoryBlock = 256 * 1024;
/// Copies in flight: enough to keep the pool busy while the caller logs, few enough to stop promptly.
constexpr std::size_t CopiesAhead = 16;

void CopyContent(THandleStream& source, THandleStream& target, std::int64_t total, const TCopyProgress& progress)
{
    bool inKernel = true;
    for (std::int64_t done = 0;;) {
        if (progress && !progress(done, std::max(done, total)))
            throw EOSError(ECANCELED);
        std::int64_t step = 0;
        if (inKernel)
            step = copy_file_range(source.Handle(), nullptr, target.Handle(), nullptr, KernelBlock, 0);
        if (step == 0 && inKernel && done == total && total > 0)
            return;
        // Not every pair of file systems can copy in the kernel. A real fault shows again on the plain road.
        if (step <= 0) {
            inKernel = false;
            const QByteArray block = source.ReadBytes(MemoryBlock);
            if (block.isEmpty())
                return;
            step = target.Write(block.constData(), block.size());
        }
        done += step;
    }
}

void CopyFlags(int source, int target)
{
    char flags[16];
    if (const ssize_t size = fgetxattr(source, FlagsAttributeName, flags, sizeof flags); size > 0)
        fsetxattr(target, FlagsAttributeName, flags, size, 0);
}

void Copy(const TPath& source, const TPath& target, TReplaceOptions options, const TCopyProgress& progress)
{
    const TFileStatus status = StatusOf(source);
    if (status.Kind != TFileKind::File)
        throw EOSError(status.Kind == TFileKind::Folder ? EISDIR : EINVAL);

    // It was just found to be a regular file, so it needs no second look before it is opened.
    TDescriptor file(TEMP_FAILURE_RETRY(open(source.Native(), O_RDONLY | O_CLOEXEC | O_NOCTTY)));
    if (!file)
        RaiseLastOSError();
    TFileStream from(std::move(file));
    // Made with the source's mode where the umask allows, which spares changing it at the end; but nobody else may
    // write to it before it is finished, and its owner must, to give it the flags.
    options.NewFileMode = (status.Mode & 0755) | 0200;
    options.NotSameAs = status;
    options.KeepNewcomer = true;
    // A new target, too, is written without a name and gets one only when it is whole and has its time: a process
    // that is killed meanwhile leaves no part of it under that name, where a copy of newer files would take it for
    // done.
    TFileReplacement to(target, options);
    CopyContent(from, to.Stream(), status.Size, progress);
    CopyFlags(from.Handle(), to.Stream().Handle());
    to.TakeAfter(status);
    to.Commit();
}

void CopyLink(const TPath& source, const TPath& target)
{
    char destination[PATH_MAX] = {};
    if (readlink(source.Native(), destination, sizeof destination - 1) < 0 ||
        symlink(destination, target.Native()) != 0)
        RaiseLastOSError();
}

void MoveAcrossDevices(const TPath& source, const TPath& target, TExisting existing, const TCopyProgress& progress)
{
    if (existing == TExisting::Refuse && EntryExists(target))
        throw EOSError(EEXIST);
    // Going by way of a second name replaces a link at the target, as a rename would, and not the file behind it.
    const TPath arrival = ReplacementPath(target.Parent());
    const TFinally tidy([&] { TryDeleteFile(arrival); });
    if (IsLink(source))
        CopyLink(source, arrival);
    else
        Copy(source, arrival, {.Sync = true, .Existing = TExisting::Refuse}, progress);
    RenameEntry(arrival, target, existing);
    DeleteFile(source, TReadOnly::Ignore);
}

void Move(const TPath& source, const TPath& target, TExisting existing, const TCopyProgress& progress)
{
    if (IsSameFile(source, target))
        throw EOSError(EBUSY);
    try {
        RenameEntry(source, target, existing);
    } catch (const EOSError& error) {
        if (error.ErrorCode() != EXDEV)
            throw;
        MoveAcrossDevices(source, target, existing, progress);
    }
}

[[noreturn]] void RaiseForPair(const char* action, const TPath& source, const TPath& target, const EOSError& error)
{
    RaiseFileError(action, source.Text() + "\" to \"" + target.Text(), error.ErrorCode());
}

} // namespace

void CopyFile(const TPath& source, const TPath& target, TExisting existing, const TCopyProgress& progress)
{
    try {
        Copy(source, target, {.Existing = existing}, progress);
    } catch (const EOSError& error) {
        RaiseForPair("copy", source, target, error);
    }
}

struct TCopyQueue::TCopy {
    TOutcome Outcome;
    /// Whether it made the target, which an abandoned copy then deletes.
    std::shared_ptr<std::atomic<bool>> Made;
    std::unique_ptr<TAhead<TOutcome>> Ahead;
};

TCopyQueue::TCopyQueue(std::function<bool()> isCancelled)
    : FIsCancelled(std::move(isCancelled)), FAbandoned(std::make_shared<std::atomic<bool>>(false))
{}

TCopyQueue::~TCopyQueue()
{
    Abandon();
}

std::optional<TCopyQueue::TOutcome> TCopyQueue::Add(const TPath& source, const TPath& target)
{
    std::optional<TOutcome> oldest;
    if (FCopies.size() >= CopiesAhead)
        oldest = Next();
    TCopy& copy = FCopies.emplace_back(TCopy{{source, target}, std::make_shared<std::atomic<bool>>(false), nullptr});
    const auto work = [outcome = copy.Outcome, made = copy.Made, abandoned = FAbandoned,
                       isCancelled = FIsCancelled]() mutable {
        if (*abandoned)
            return outcome;
        try {
            CopyFile(outcome.Source, outcome.Target, TExisting::Refuse, [&](std::int64_t done, std::int64_t total) {
                outcome.Done = done;
                outcome.Total = total;
                return !*abandoned && !(isCancelled && isCancelled());
            });
            *made = true;
        } catch (const EOSError&) {
            outcome.Failure = std::current_exception();
        }
        return outcome;
    };
    copy.Ahead = std::make_unique<TAhead<TOutcome>>(TWorkPool::Shared(), work);
    return oldest;
}

std::optional<TCopyQueue::TOutcome> TCopyQueue::Next()
{
    if (FCopies.empty())
        return {};
    TCopy copy = std::move(FCopies.front());
    FCopies.pop_front();
    return copy.Ahead->Take();
}

void TCopyQueue::Abandon() noexcept
{
    *FAbandoned = true;
    // Each waits for a thread that is at it, or drops what nobody began.
    for (TCopy& copy : FCopies)
        copy.Ahead.reset();
    for (const TCopy& copy : FCopies)
        if (*copy.Made)
            TryDeleteFile(copy.Outcome.Target);
    FCopies.clear();
    *FAbandoned = false;
}

void MoveFile(const TPath& source, const TPath& target, TExisting existing, const TCopyProgress& progress)
{
    try {
        Move(source, target, existing, progress);
    } catch (const EOSError& error) {
        RaiseForPair("move", source, target, error);
    }
}

} // namespace Quillax
