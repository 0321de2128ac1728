#pragma once

#include "Platform/Files/FileOperations.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace Quillax {

/// Told after each block. False cancels, which raises `EOSError` with `ECANCELED`.
using TCopyProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

/// Copies a regular file, through a link if need be, with its mode, modification time and flags. The target is whole
/// or as it was; a new one is deleted again on failure. Refuses a read-only target, and one that is the source itself.
/// Raises `EOSError`.
void CopyFile(const TPath& source, const TPath& target, TExisting existing = TExisting::Refuse,
              const TCopyProgress& progress = {});

template <class T>
class TAhead;

/// Copies new files several at a time on the shared work pool, and hands back what became of each in the order they
/// were given, so that its caller can log and fail exactly as if they had been copied one after another: a copy that
/// an earlier failure would have prevented is deleted again. Each target is a file of its own that is not there yet:
/// one that turns up meanwhile is not replaced.
class TCopyQueue {
public:
    struct TOutcome {
        TPath Source;
        TPath Target;
        /// An `EOSError` as `CopyFile` raises it, or nothing.
        std::exception_ptr Failure;
        /// The progress last told, for a caller that shows it.
        std::int64_t Done = 0;
        std::int64_t Total = 0;
    };

    /// `isCancelled` is asked on the threads of the pool while they copy.
    explicit TCopyQueue(std::function<bool()> isCancelled);
    TCopyQueue(const TCopyQueue&) = delete;
    /// Abandons what was not handed back.
    ~TCopyQueue();

    bool IsEmpty() const { return FCopies.empty(); }
    /// Starts a copy. When the queue is full it first takes the oldest one's outcome, waiting for it if need be.
    std::optional<TOutcome> Add(const TPath& source, const TPath& target);
    /// The oldest one's outcome, waiting for it if need be; nothing when the queue is empty.
    std::optional<TOutcome> Next();
    /// For after a failure: stops what has not begun, waits for the rest, and deletes the files it made.
    void Abandon() noexcept;

private:
    struct TCopy;

    std::function<bool()> FIsCancelled;
    std::shared_ptr<std::atomic<bool>> FAbandoned;
    std::deque<TCopy> FCopies;
};

/// Moves a file or a link; to another device by copying, syncing and deleting. Raises `EOSError`.
void MoveFile(const TPath& source, const TPath& target, TExisting existing = TExisting::Refuse,
              const TCopyProgress& progress = {});

} // namespace Quillax
