#pragma once

// Puts an image together from a file set's files or from file selections, checks its size and lays it out. Every
// failure is logged through the action and answered with false.

#include "Core/ActionBase/Action.h"
#include "PlugIns/CDBurner2/DiscKit.h"
#include "Platform/Text/StringList.h"

#include <atomic>
#include <set>

namespace Quillax {

class TFolder;

struct TCreateFileSystemParams {
    TJQAction* Action = nullptr;
    /// Null when the image goes to a file.
    IDiscDrive* Drive = nullptr;
    /// Only with a drive: the image starts from the files of the disc's last session.
    bool ImportSessions = false;
    bool ReportFilesAdded = false;
    QString VolumeName;
    /// Paths from a file set, or file-selection lines.
    TStrings FileList;
    int FileSystems = fsISO9660 | fsJoliet;
    bool UseFileSet = false;
    /// Empty for none.
    QString FileSetBaseDir;
    bool FailIfFilesMissing = true;
    bool IncludeHiddenFiles = true;
    bool FailIfImageTooBig = false;
    std::int64_t MaxImageSize = 0; ///< MB
    const std::atomic<bool>* Aborting = nullptr;
    QString BootImageFile;
    bool PreserveFileDateTime = false;

    // What a build gives.
    std::unique_ptr<IDiscImage> Image;
    int BlockSize = 2048;
    std::int64_t TotalBlocks = 0;
    /// The device and inode of every regular file whose data the image holds.
    std::set<std::pair<std::uint64_t, std::uint64_t>> Sources;
};

class TImageBuilder {
public:
    /// True with `Image` and `TotalBlocks` set. The image is read from its sources only when it is written.
    static bool CreateMediaFileSystem(TCreateFileSystemParams& params);

private:
    explicit TImageBuilder(TCreateFileSystemParams& params) : P(params) {}

    bool Build();
    bool SetBootImage();
    bool AddFileSet();
    bool AddSelections();
    bool AddSingleFile(const QString& storedPath, const QString& storedDestination);
    bool AddWildcardFolder(const QString& storedPath, const QString& storedDestination, const QString& pattern,
                           bool recurse);
    bool AddRegExprFolder(const QString& storedPath, const QString& storedDestination, const QString& expression,
                          bool recurse);
    bool FinishImage();

    bool ForceImageDirectories(const QStringList& path);
    /// As `ForceImageDirectories`; the last folder takes the times of `source` where the image preserves them, the
    /// root only where it stands for that folder.
    bool ForceImageFolder(const QStringList& path, const TPath& source);
    /// Where times are preserved: `folder`, which holds a file of the file set, and each folder on its way take
    /// those of the file's folder `source` and of its parents.
    void TakeFileSetFolderTimes(const QStringList& folder, TPath source);
    /// False after logging why, with the warning. Reports nothing else: each mode reports a file once.
    bool AddFileToImage(const TPath& file, const QStringList& folder, const QString& shownFolder);
    /// With "Added: " when files are reported.
    bool AddReportedFile(const TPath& file, const QStringList& folder, const QString& shownFolder);
    bool AddFolderToImage(const QStringList& folder, const TPath& source, const QString& mask, bool recurse);
    bool AddFolderFiles(const TFolder& folder, const QStringList& imageFolder, const QString& mask);
    /// Logs "Failed to add File: " and the reason.
    void WarnNotAdded(const QString& file, const QString& destination, const QString& reason);
    bool Missing(const QString& what, const QString& errorPrefix);

    bool IsAborting() const;
    /// Logs "Aborting." when the action is being stopped.
    bool CheckAborting();
    bool Expand(const QString& caption, const QString& text, QString& expanded);

    TCreateFileSystemParams& P;
    std::set<QString> FKnownFolders;
    /// Whether the image's root stands for a folder on disk.
    bool FRootIsFolder = false;
};

/// An image path: the names between "\" or "/", empty ones left out.
QStringList SplitImagePath(const QString& path);
/// Where a file set's file goes: its folder without the base folder, as a run of whole names; outside the base
/// without the leading "/". An empty base is none.
QStringList FileSetImageFolder(const QString& file, const QString& baseFolder);

} // namespace Quillax
