/*
 * Fills a disc image from a list of paths and leaves it, measured, in the parameters for the
 * caller to write. `CreateMediaFileSystem` makes one builder for each image; `Build` picks where
 * the image comes from, sets the boot file, adds the entries as a file set or as selections, and
 * has `FinishImage` check the size. Both ways of adding make folders through
 * `ForceImageDirectories`, which remembers those it has made, and add files through
 * `AddFileToImage`, which records each added source. The abort flag is polled between the steps,
 * and a false answer travels up through the calls to end the build.
 */
#include "PlugIns/CDBurner2/Image/ImageBuilder.h"

#include "Forms/FileSelections.h"
#include "Platform/Files/Folder.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/Wildcard.h"
#include "Platform/Text/ControlEscape.h"

namespace Quillax {

namespace {

constexpr std::int64_t MegaByte = 1024 * 1024;
/// Why a link to a folder is left out.
constexpr auto LinkedFolderText = "It is a link to a folder";

bool IsHiddenName(const QString& name)
{
    return name.startsWith(u'.');
}

/// Whether a name between the folder and the file begins with a dot.
bool IsBelowHiddenName(const QString& file, const QString& folder)
{
    // The folder's own text is cut off first, so a dot in the base counts for nothing: below
    // "/home/.cfg", the file "/home/.cfg/a/b" is not hidden, but "/home/.cfg/.a/b" is. `file` has
    // to start with `folder`.
    const QStringList names = file.mid(folder.size()).split(u'/', Qt::SkipEmptyParts);
    return std::ranges::any_of(names, IsHiddenName);
}

// The root is an empty list and shows as "\"; the names a and b show as "\a\b".
QString ShownFolder(const QStringList& folder)
{
    return ShownEscaped('\\' + folder.join(u'\\'));
}

} // namespace

// The outer split may give empty parts, which the inner one drops: "\a\b/c" gives a, b and c,
// while "" and "\" give no names, which stands for the root.
QStringList SplitImagePath(const QString& path)
{
    QStringList names;
    for (const QString& name : path.split(u'\\'))
        names << name.split(u'/', Qt::SkipEmptyParts);
    return names;
}

// With the base "/home/u", the file "/home/u/a/x.txt" goes to the folder a. "/home/user/x.txt"
// keeps home and user, since whole names are compared and "user" is not "u"; a plain text prefix
// would match there.
QStringList FileSetImageFolder(const QString& file, const QString& baseFolder)
{
    QStringList folder = file.split(u'/', Qt::SkipEmptyParts);
    if (!folder.isEmpty())
        folder.removeLast();
    const QStringList base = baseFolder.split(u'/', Qt::SkipEmptyParts);
    if (!base.isEmpty() && folder.size() >= base.size() && folder.mid(0, base.size()) == base)
        folder = folder.mid(base.size());
    return folder;
}

// The only way in, as the constructor is private. The builder lives for this one call, so its
// known folders belong to one image. When the build answers false, `Image` is reset, so that the
// caller is not left with a half-filled one.
bool TImageBuilder::CreateMediaFileSystem(TCreateFileSystemParams& params)
{
    TImageBuilder builder(params);
    const bool built = builder.Build();
    if (!built)
        params.Image.reset();
    return built;
}

// A null `Aborting` means that the build cannot be stopped.
bool TImageBuilder::IsAborting() const
{
    return P.Aborting && P.Aborting->load();
}

bool TImageBuilder::CheckAborting()
{
    if (!IsAborting())
        return false;
    P.Action->LogError("Aborting.");
    return true;
}

bool TImageBuilder::Expand(const QString& caption, const QString& text, QString& expanded)
{
    return P.Action->TryExpandExpression(caption, text, expanded, false);
}

bool TImageBuilder::Build()
{
    if (P.FileList.IsEmpty()) {
        P.Action->LogError("No files selected to burn!");
        return false;
    }
    const TImageOptions options{P.VolumeName, P.FileSystems, P.PreserveFileDateTime};
    if (P.Drive && P.ImportSessions) {
        P.Action->LogInfo("Importing previous sessions...");
        // ISO 9660 with Joliet is 1 | 2 = 3 and passes; with UDF it is 7, which holds the bit 4
        // and is refused before the drive makes an image.
        if (P.FileSystems & fsUDF) {
            P.Action->LogError("A UDF file system cannot be added to the sessions of this disc");
            return false;
        }
        P.Image = P.Drive->NewImage(options, true);
        P.Action->LogInfo("Importing previous sessions...done");
    } else {
        P.Image = P.Drive ? P.Drive->NewImage(options, false) : DiscKit().NewImage(options);
    }
    // Comes before the entries, so that a boot file that cannot be read ends the build before any
    // file is added.
    if (!P.BootImageFile.isEmpty() && !SetBootImage())
        return false;
    if (!(P.UseFileSet ? AddFileSet() : AddSelections()))
        return false;
    return FinishImage();
}

bool TImageBuilder::SetBootImage()
{
    P.Action->LogInfo("Opening boot image");
    try {
        P.Image->SetBootImage(TPath(P.BootImageFile));
    } catch (const EDiscError& error) {
        P.Action->LogError(error.Message());
        return false;
    }
    P.Action->LogInfo("Assigning boot image");
    return true;
}

bool TImageBuilder::FinishImage()
{
    if (CheckAborting())
        return false;
    // Measured without reading a file: the data is read only when the image is written.
    P.TotalBlocks = P.Image->MeasureBlocks();
    const std::int64_t size = P.TotalBlocks * P.BlockSize;
    // An image of exactly the limit still fits: with 640 MB and blocks of 2048 bytes, 327680
    // blocks pass and 327681 do not. The division in the message rounds down, so that larger image
    // is logged as 640MB as well.
    if (P.FailIfImageTooBig && size > P.MaxImageSize * MegaByte) {
        P.Action->LogError("Image Size is too big : " + QString::number(size / MegaByte) + "MB - Max set at " +
                           QString::number(P.MaxImageSize) + "MB");
        return false;
    }
    if (CheckAborting())
        return false;
    // Has to follow `MeasureBlocks`, as the changed names are not known before it.
    for (const TNameChange& change : P.Image->ChangedNames())
        P.Action->LogWarning("Name changed on the image: " + change.Original + " -> " + change.Written);
    // Exactly 1 MB, which is 512 blocks of 2048 bytes, goes to the other branch and is logged as
    // 1024KB.
    if (size > MegaByte)
        P.Action->LogInfo("Image Size is : " + QString::number(size / MegaByte) + "MB");
    else
        P.Action->LogInfo("Image Size is : " + QString::number(size / 1024) + "KB");
    return true;
}

// The answer says whether the build may go on, not whether something is missing: false ends the
// build after an error, true passes the entry over with a warning.
bool TImageBuilder::Missing(const QString& what, const QString& errorPrefix)
{
    if (P.FailIfFilesMissing) {
        P.Action->LogError(errorPrefix + ShownEscaped(what) + " does not exist");
        return false;
    }
    P.Action->LogWarning("Warning: " + ShownEscaped(what) + " does not exist");
    return true;
}

void TImageBuilder::WarnNotAdded(const QString& file, const QString& destination, const QString& reason)
{
    P.Action->LogWarning("Failed to add File: " + ShownEscaped(file) + " to : " + destination + "\r\n" + reason);
}

// ----- File sets

bool TImageBuilder::AddFileSet()
{
    // The folder of the file before, so that a run of files from one folder makes it and takes its
    // times once.
    std::optional<QStringList> previous;
    for (const QString& file : P.FileList) {
        if (CheckAborting())
            return false;
        const TPath path = TPath::Literal(file);
        const QStringList folder = FileSetImageFolder(path.Text(), P.FileSetBaseDir);
        // A set that lists folders gets them on the image, empty ones too.
        if (DirectoryExists(path)) {
            // The listed folder's own name is added to that of its parent: with the base "/src",
            // the folder "/src/a/b" becomes a\b. If it cannot be made, the build ends.
            if (!ForceImageFolder(folder + QStringList{path.Name()}, path))
                return false;
            continue;
        }
        if (!FileExists(path)) {
            if (!Missing(file, "Error : "))
                return false;
            continue;
        }
        if (!folder.isEmpty() && folder != previous) {
            // A folder that cannot be made does not end the build here; the file is still tried,
            // and the result of adding it decides.
            if (ForceImageDirectories(folder))
                TakeFileSetFolderTimes(folder, path.Parent());
            else if (P.ReportFilesAdded)
                P.Action->LogInfo("Failed to create Directory : " + ShownFolder(folder));
        }
        previous = folder;
        // Stricter than for selections: in a file set, one file that is not added ends the build.
        if (!AddReportedFile(path, folder, ShownFolder(folder)))
            return false;
    }
    return true;
}

bool TImageBuilder::ForceImageFolder(const QStringList& path, const TPath& source)
{
    if (!ForceImageDirectories(path))
        return false;
    // An empty path is the root. The times come after the folders are made, because
    // `TakeFolderTimes` needs a folder that exists.
    if (!path.isEmpty() || FRootIsFolder)
        P.Image->TakeFolderTimes(path, source);
    return true;
}

// For the folder a\b and the source "/base/a/b", a\b takes the times of "/base/a/b", then a those
// of "/base/a". The count stops before 0, so the root is left alone.
void TImageBuilder::TakeFileSetFolderTimes(const QStringList& folder, TPath source)
{
    if (!P.PreserveFileDateTime)
        return;
    // The folder of the image is the tail of the file's own, so each folder on its way has a folder on disk.
    for (qsizetype count = folder.size(); count > 0; --count, source = source.Parent())
        P.Image->TakeFolderTimes(folder.mid(0, count), source);
}

// ----- Selections

bool TImageBuilder::AddSelections()
{
    const TFileSelectionList selections(P.FileList);
    // The root of an image that is made of one folder stands for it, unless it holds a disc's earlier sessions too.
    FRootIsFolder =
        selections.GetSelectionCount() == 1 && selections.begin()->IsFolder && !(P.Drive && P.ImportSessions);
    // `FRootIsFolder` must be settled before this loop, since `ForceImageFolder` reads it for the
    // first folder. It matters only to a selection without a destination: with one, no path on the
    // way is empty.
    for (const TFileSelection& selection : selections) {
        if (CheckAborting())
            return false;
        bool added = true;
        if (!selection.IsFolder)
            added = AddSingleFile(selection.Path, selection.Destination);
        else if (selection.IsRegExpr)
            added = AddRegExprFolder(selection.Path, selection.Destination, selection.GetRegExprPattern(),
                                     selection.Recurse);
        else
            added = AddWildcardFolder(selection.Path, selection.Destination, selection.GetRegExprPattern(),
                                      selection.Recurse);
        if (!added)
            return false;
    }
    return true;
}

// False only when an expression cannot be expanded or a missing file counts as a failure. A file
// that exists but cannot be added is warned about, and the next selection follows.
bool TImageBuilder::AddSingleFile(const QString& storedPath, const QString& storedDestination)
{
    QString destination;
    QString file;
    if (!Expand("Destination", storedDestination, destination) || !Expand("Path", storedPath, file))
        return false;
    const TPath path(file);
    if (!FileExists(path))
        return Missing(file, "Error: ");
    const QStringList folder = SplitImagePath(destination);
    if (!folder.isEmpty() && !ForceImageDirectories(folder) && P.ReportFilesAdded)
        P.Action->LogInfo("Error : Failed to create Directory : " + destination);
    if (AddFileToImage(path, folder, destination) && P.ReportFilesAdded)
        P.Action->LogInfo("Added File: " + file + " to : " + destination);
    return true;
}

bool TImageBuilder::AddWildcardFolder(const QString& storedPath, const QString& storedDestination,
                                      const QString& pattern, bool recurse)
{
    QString destination;
    QString mask;
    QString folderText;
    if (!Expand("Destination", storedDestination, destination) || !Expand("RegExpr", pattern, mask) ||
        !Expand("Path", storedPath, folderText))
        return false;
    const TPath folder(folderText);
    if (!DirectoryExists(folder))
        return Missing(folderText, "Error: ");
    if (!AddFolderToImage(SplitImagePath(destination), folder, mask, recurse))
        return false;
    if (P.ReportFilesAdded)
        P.Action->LogInfo("Added FileSpec : " + ShownEscaped(IncludeTrailingPathDelimiter(folder.Text()) + mask));
    return true;
}

bool TImageBuilder::AddRegExprFolder(const QString& storedPath, const QString& storedDestination,
                                     const QString& expression, bool recurse)
{
    QString folderText;
    QString pattern;
    QString destination;
    if (!Expand("Path", storedPath, folderText) || !Expand("Regular Expression", expression, pattern) ||
        !Expand("Destination", storedDestination, destination))
        return false;
    // The search fills this list before any file goes to the image, so a search that raises has
    // added nothing of this selection.
    TStrings files;
    // The search gets this same text, as `IsBelowHiddenName` cuts its length off the front of each
    // path that was found.
    const QString base = TPath(folderText).Text();
    // As the walk of a wildcard selection, it enters no linked folder, and says so.
    const auto warnOfLink = [&](const QString& link) {
        if (P.IncludeHiddenFiles || !IsBelowHiddenName(link, base))
            WarnNotAdded(link, ShownEscaped(destination), LinkedFolderText);
    };
    try {
        // Hidden is a leading dot, of the file or of a folder on its way; other marks count for nothing.
        TFileSelection::ProcessFolder(files, base, pattern, recurse, true, true, warnOfLink);
    } catch (const Exception& error) {
        P.Action->LogError("Error processing folder: " + error.Message());
        return false;
    }
    const QStringList folder = SplitImagePath(destination);
    // The root needs no making, so this is true at once for it, and its times are taken even when
    // no file matches. Any other destination waits for its first file, so that a pattern without
    // matches leaves no empty folder.
    bool madeFolder = folder.isEmpty() && ForceImageFolder(folder, TPath(base));
    for (const QString& file : files) {
        if (CheckAborting())
            return false;
        if (!P.IncludeHiddenFiles && IsBelowHiddenName(file, base))
            continue;
        // Found on disk, so used as it stands.
        const TPath path = TPath::Literal(file);
        if (!FileExists(path)) {
            if (!Missing(file, "Error: "))
                return false;
            continue;
        }
        if (!madeFolder) {
            // Set before the attempt, so that a folder that cannot be made is tried once here and
            // not again for each file.
            madeFolder = true;
            // The files of the folder and its subfolders all go into this one.
            if (!ForceImageFolder(folder, TPath(base)) && P.ReportFilesAdded)
                P.Action->LogInfo("Failed to create Directory : " + destination);
        }
        // The answer is dropped on purpose of the loop: a file that is not added, such as a second
        // one of the same name from another subfolder, has its warning, and the rest go on.
        AddReportedFile(path, folder, destination);
    }
    return true;
}

// ----- The image's folders and files

bool TImageBuilder::ForceImageDirectories(const QStringList& path)
{
    // Many files share a folder, so the whole path is looked up first. The empty path runs through
    // the loop below without a step and gives true: the root is there already.
    const QString key = path.join(u'\\');
    if (FKnownFolders.contains(key))
        return true;
    QStringList done;
    for (const QString& name : path) {
        done << name;
        const QString doneKey = done.join(u'\\');
        if (FKnownFolders.contains(doneKey))
            continue;
        QString error;
        // `Exists` is as good as `Added`, since an imported session may hold the folder already. A
        // failed folder is not remembered, so a later call tries it again.
        if (P.Image->AddFolder(done, error) == TAddOutcome::Failed) {
            // When b fails in a\b\c, sDir is b, sFullPath is c, the part that was still to come,
            // and sRoot is a\b.
            P.Action->LogError("Error in Force Directories  : " + error + "\r\nsDir = [" + ShownEscaped(name) +
                               "]\r\nsFullPath = [" + ShownEscaped(path.mid(done.size()).join(u'\\')) +
                               "]\r\nsRoot = [" + ShownEscaped(doneKey) + "]");
            return false;
        }
        FKnownFolders.insert(doneKey);
        if (P.ReportFilesAdded)
            P.Action->LogInfo("Added Directory : " + ShownFolder(done));
    }
    return true;
}

bool TImageBuilder::AddFileToImage(const TPath& file, const QStringList& folder, const QString& shownFolder)
{
    const auto status = FindStatus(file);
    QString error;
    // `errno` has to be read before another call can change it.
    if (!status)
        error = SysErrorMessage(errno);
    else if (status->Kind != TFileKind::File)
        error = "It is no regular file";
    else if (P.Image->AddFile(folder, file.Name(), file, error) == TAddOutcome::Added) {
        // Recorded only once the image has taken the file. Two hard links to one file share this
        // pair, so the set holds them once.
        P.Sources.insert({status->Device, status->Inode});
        return true;
    }
    if (P.ReportFilesAdded)
        P.Action->LogInfo("Failed to Add: " + file.Shown() + " to : " + shownFolder);
    WarnNotAdded(file.Text(), shownFolder, error);
    return false;
}

bool TImageBuilder::AddReportedFile(const TPath& file, const QStringList& folder, const QString& shownFolder)
{
    if (!AddFileToImage(file, folder, shownFolder))
        return false;
    if (P.ReportFilesAdded)
        P.Action->LogInfo("Added: " + file.Shown() + " to : " + shownFolder);
    return true;
}

bool TImageBuilder::AddFolderToImage(const QStringList& folder, const TPath& source, const QString& mask, bool recurse)
{
    if (!ForceImageDirectories(folder))
        return false;
    // `Visit` returns false both after a failure and when `recurse` is off, so this flag is what
    // tells the two apart at the end.
    bool completed = true;
    TWalk walk;
    walk.Visit = [&](const TFolder& current) {
        // The folder's place below `source` is kept: with the destination data, the subfolder
        // "x/y" goes to data\x\y.
        QStringList imageFolder = folder;
        imageFolder << current.Relative().split(u'/', Qt::SkipEmptyParts);
        if (CheckAborting() || !ForceImageFolder(imageFolder, current.Path()) ||
            !AddFolderFiles(current, imageFolder, mask)) {
            completed = false;
            return false;
        }
        return recurse;
    };
    // The mask plays no part here: with "*.txt", a subfolder named "docs" is still entered, and
    // made on the image even if no file in it matches.
    walk.ShouldEnter = [&](const TFolder&, const TFolderEntry& subfolder) {
        return P.IncludeHiddenFiles || !IsHiddenName(subfolder.Name);
    };
    // Leaves `completed` as it is, so a folder that cannot be read gives a warning and does not by
    // itself fail the selection.
    walk.Unreadable = [&](const TPath& unreadable, int errorCode) {
        WarnNotAdded(unreadable.Text(), ShownFolder(folder),
                     FileErrorMessage("read directory", unreadable.Text(), errorCode));
    };
    WalkFolders(source, walk);
    return completed;
}

bool TImageBuilder::AddFolderFiles(const TFolder& folder, const QStringList& imageFolder, const QString& mask)
{
    for (const TFolderEntry& entry : folder.Entries()) {
        if (CheckAborting())
            return false;
        // Real subfolders are the walk's concern. A link to a folder passes on, so that it meets
        // the hidden and mask tests first and is warned about only if the selection would have
        // taken it. Special files are dropped without a message.
        if ((entry.IsFolder() && !entry.IsLink) || entry.Kind == TFileKind::Special)
            continue;
        if (!P.IncludeHiddenFiles && IsHiddenName(entry.Name))
            continue;
        if (!MatchesWildcard(entry.Name, mask))
            continue;
        // No walk enters a linked folder; it is left out as a link that leads nowhere is, and said so.
        if (entry.IsFolder())
            WarnNotAdded(folder.PathOf(entry).Text(), ShownFolder(imageFolder), LinkedFolderText);
        else
            AddReportedFile(folder.PathOf(entry), imageFolder, ShownFolder(imageFolder));
    }
    return true;
}

} // namespace Quillax
