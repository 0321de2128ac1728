#pragma once

#include "Platform/Files/FileOperations.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/Stream.h"

#include <functional>
#include <memory>
#include <optional>

namespace Quillax {

struct TReplaceOptions {
    /// Wait until the device has the bytes: for projects, their side files and options.
    bool Sync = false;
    /// With `Sync`, wait for the file's new name too. Without it a power cut may bring back the old content, but
    /// never leaves a part of either: for a file that is written again at each run, such as a side file.
    bool SyncName = true;
    TExisting Existing = TExisting::Replace;
    /// The mode of a file that did not exist, before the umask.
    unsigned NewFileMode = 0666;
    /// A file that the target must not be, such as the source of a copy: `EOSError` with `EBUSY`.
    std::optional<TFileStatus> NotSameAs;
    /// Where there was nothing to replace, a file that another puts there meanwhile is left, and `Commit` fails with
    /// `EEXIST`: for copies, which must not take the place of what someone else wrote.
    bool KeepNewcomer = false;
};

/// The one way to write or rewrite a whole file. The new content goes to `Stream()`, and the file changes only at
/// `Commit`, which takes the file's `TFileLock`; without that it stays as it was. Links are resolved, mode and owner
/// kept, and a read-only file refused with `EFCreateError`.
class TFileReplacement {
public:
    explicit TFileReplacement(const TPath& path, TReplaceOptions options = {});
    ~TFileReplacement();

    THandleStream& Stream() { return *FStream; }
    /// Whether there was no file to replace.
    bool IsNewFile() const { return !FOld; }
    /// Makes the result a copy's: it gets this mode and modification time.
    void TakeAfter(const TFileStatus& source) { FSource = source; }
    void Commit();

private:
    void CommitByNaming();
    void CommitByRenaming();
    void TakeOverFromOld(const TPath& path, int file) const;
    void FinishWriting();
    void SyncName() const;
    void RenameIntoPlace();
    void CommitInPlace();
    void ApplySource(const TPath& path, int descriptor) const;

    TPath FTarget;
    TReplaceOptions FOptions;
    std::optional<TFileStatus> FOld;
    std::optional<TFileStatus> FSource;
    std::optional<TPath> FTemporary; ///< None when the bytes go in place, or to a file without a name.
    bool FIsUnnamed = false;         ///< A new file, made without a name beside its target, gets it at `Commit`.
    std::unique_ptr<TFileStream> FStream;
};

/// Creates or safely replaces a file.
void WriteAllBytes(const TPath& path, QByteArrayView bytes, TReplaceOptions options = {});
/// Writes a file where there is none, by safe replace. A file that another puts there meanwhile is kept, and the
/// answer is false.
bool CreateAllBytes(const TPath& path, QByteArrayView bytes, TReplaceOptions options = {});
/// Under the file's `TFileLock`, before an append: creates an empty file where there is none, as the append would,
/// and the lock that is held takes in the new file's lock among processes, which a file that was not there has not
/// (see `TFileLock`). One that cannot be created is left to the append to report.
void CreateIfMissing(const TPath& path);
/// Creates the file when there is none. A failed write leaves its length as it was. Under the file's `TFileLock`, and
/// in one write, so that no other writer in this process or outside it can cut the bytes apart.
void AppendAllBytes(const TPath& path, QByteArrayView bytes);

/// Gets the bytes of a file, or none where there is no file, and answers the new bytes, or none to leave it.
using TFileChange = std::function<std::optional<QByteArray>(const std::optional<QByteArray>& old)>;
/// The one way to change a file in place: reads it, lets `change` work on its bytes, and writes the answer back by
/// safe replace, all under the file's `TFileLock`, so that no change of another thread or process is lost meanwhile. A
/// device or a FIFO is not read: it gives an empty array. Where there was no file, one that another process puts there
/// meanwhile is never replaced: `change` is asked again, with its bytes, so it must not call out.
void EditFile(const TPath& path, const TFileChange& change, TReplaceOptions options = {});
/// For a change that calls out while it works (to scripts, to variables, to the log): like `EditFile`, but `change`
/// runs once, so that what it does besides the file is never done twice, and it may wait for other files' locks (see
/// `TFileLock`). Where the file no longer holds what was read when `change` answers, which only `change` itself or
/// a writer that takes no lock (a tool that `change` started) can have brought about, it is left as the other writer
/// left it, and this raises. Raises as `ReadAllBytes` where there is no file.
void EditFileCallingOut(const TPath& path,
                        const std::function<std::optional<QByteArray>(const QByteArray& old)>& change,
                        TReplaceOptions options = {});

} // namespace Quillax
