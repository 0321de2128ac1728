#pragma once

// Drives, discs and images, as the disc actions see them. The libraries that do the work live in a back end that
// is loaded on first use; a test may put a kit of its own in its place. Failures raise `EDiscError` with a text for
// the log.

#include "Platform/Base/Exception.h"
#include "Platform/Files/FileStatus.h"

#include <functional>
#include <memory>
#include <vector>

namespace Quillax {

/// `Code` is one of the result codes that `GetIMAPIErrorString` names, or 0.
class EDiscError : public Exception {
public:
    explicit EDiscError(const QString& message, unsigned code = 0) : Exception(message), Code(code) {}
    unsigned Code;
};

/// The file systems of an image, combined by "or".
enum TFileSystems : int { fsISO9660 = 1, fsJoliet = 2, fsUDF = 4 };

/// One drive that a scan found.
struct TDriveInfo {
    QString Address; ///< "/dev/srN" or "stdio:PATH"
    QString ProductId;
};

/// What a drive holds. `MediaType` is one of the media types that `GetMediaTypeString` names.
struct TMediaInfo {
    bool Present = false;
    bool Supported = false;
    bool Blank = false;
    bool Appendable = false;
    bool Erasable = false;
    int MediaType = 0;
};

/// The image options that come from the action.
struct TImageOptions {
    QString VolumeName;
    int FileSystems = fsISO9660 | fsJoliet;
    /// Each entry of every tree carries the times of its source; else the time of the run.
    bool PreserveTimes = false;
};

/// What adding an entry to an image gave.
enum class TAddOutcome { Added, Exists, Failed };

/// An entry whose name the Joliet or UDF tree of an image holds in another form. `Written` is that form, or both
/// forms, Joliet's first, where the two trees differ.
struct TNameChange {
    QString Original;
    QString Written;
};

/// A file-system image that is being put together. Paths in the image are lists of names below the root. Files are
/// read only when the image is written.
class IDiscImage {
public:
    virtual ~IDiscImage() = default;
    /// `Exists` when the folder is there already; the folder above must exist. `error` gets the reason of a failure.
    virtual TAddOutcome AddFolder(const QStringList& path, QString& error) = 0;
    /// `source` is a regular file, or a link to one.
    virtual TAddOutcome AddFile(const QStringList& folder, const QString& name, const TPath& source,
                                QString& error) = 0;
    /// Where the image preserves times: the folder, which exists, takes those of `source`; the root too, where it
    /// stands for one folder on disk.
    virtual void TakeFolderTimes(const QStringList& path, const TPath& source) = 0;
    /// Makes the image bootable from the file, which is hidden in every tree of the image. Raises when the file
    /// cannot be read.
    virtual void SetBootImage(const TPath& source) = 0;
    /// The blocks of 2048 bytes that writing it as it stands would take; for a disc, those of the new session.
    virtual std::int64_t MeasureBlocks() = 0;
    /// The entries added so far whose names the Joliet or UDF tree holds in another form, each once; the reduced
    /// names of the ISO 9660 tree are no change. Known once the image is measured.
    virtual std::vector<TNameChange> ChangedNames() const = 0;
};

/// An image as a stream of blocks.
class IImageStream {
public:
    virtual ~IImageStream() = default;
    virtual int BlockSize() const = 0;
    virtual std::int64_t TotalBlocks() const = 0;
    /// Up to `size` bytes; 0 at the end. Raises when a source cannot be read as it was when the image was built.
    virtual std::int64_t Read(char* buffer, std::int64_t size) = 0;
};

/// The state of a write, its verification or an erase, given often while it runs. `Action` is one of the data-write
/// actions that `FormatDataWriteActionToString` names. Returning false stops the work: a write whose data is all on
/// the drive closes its session all the same and is not verified, any other is cancelled; it is asked no more.
struct TDiscProgress {
    int Action = 0;
    std::int64_t Done = 0;  ///< Of `Total`, in any unit.
    std::int64_t Total = 0; ///< 0 while it is not known.
};
using TDiscProgressEvent = std::function<bool(const TDiscProgress&)>;

enum class TVerification { None, Quick, Full };

struct TBurnOptions {
    bool CloseDisc = false;
    bool Simulate = false;
    TVerification Verification = TVerification::None;
};

/// A drive that is held by the action until it is released.
class IDiscDrive {
public:
    virtual ~IDiscDrive() = default;
    virtual QString ProductId() const = 0;
    /// False for a drive that only reads.
    virtual bool IsRecorder() const = 0;
    virtual TMediaInfo Media() = 0;
    virtual void Eject() = 0;
    virtual void Load() = 0;

    /// A new image for this drive's disc; with `importSessions` it holds the files of the disc's last session.
    virtual std::unique_ptr<IDiscImage> NewImage(const TImageOptions& options, bool importSessions) = 0;
    /// Writes an image made by `NewImage` as a new session, and verifies it as asked. True when it was verified.
    virtual bool Burn(IDiscImage& image, const TBurnOptions& options, const TDiscProgressEvent& progress) = 0;
    /// Writes an image file as it stands, as `Burn` does.
    virtual bool BurnImageFile(const TPath& file, const TBurnOptions& options, const TDiscProgressEvent& progress) = 0;
    virtual void Erase(bool full, const TDiscProgressEvent& progress) = 0;
};

class IDiscKit {
public:
    virtual ~IDiscKit() = default;
    virtual std::vector<TDriveInfo> ScanDrives() = 0;
    /// Raises when there is no such drive.
    virtual std::unique_ptr<IDiscDrive> OpenDrive(const QString& address) = 0;
    /// An image that goes to a file.
    virtual std::unique_ptr<IDiscImage> NewImage(const TImageOptions& options) = 0;
    /// The stream of an image made by this kit's `NewImage`. The image must outlive it.
    virtual std::unique_ptr<IImageStream> OpenStream(IDiscImage& image) = 0;
};

/// The back end, or the kit that a test has put in its place.
IDiscKit& DiscKit();
/// For tests: null goes back to the back end.
void UseDiscKit(IDiscKit* kit);

} // namespace Quillax
