#include "PlugIns/Internet/Ftp/Mirror/FtpDiffBaseAction.h"

#include "Core/Utils/Files.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/OSError.h"
#include "Platform/Text/Format.h"
#include "Platform/Files/Folder.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/ProposedName.h"
#include "Platform/Files/Temporary.h"
#include "Platform/Time/DateTime.h"
#include "PlugIns/Internet/Common/RemoteTreeBounds.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <map>

namespace Quillax {

void TFTPDiffBaseAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("MirrorOperation", &Self::MirrorOperation)
        .Caption("Mirror Operation")
        .Help("Direction of Mirror Operation");
    type.Property("LocalDir", &Self::LocalDir).Caption("Local Directory").Help("Local Directory to Mirror");
    type.Property("SpecifyRemoteDir", &Self::SpecifyRemoteDir)
        .Caption("Specify Remote Directory")
        .Help("Specify the FTP base directory rather than using FTP Connection current directory");
    type.Property("RemoteDir", &Self::RemoteDir).Caption("Remote Directory").Help("FTP base directory");
    type.Property("Recursive", &Self::Recursive).Caption("Recursive").Help("Perform Recursive Mirror");
    type.Property("IncludeEmptyDirs", &Self::IncludeEmptyDirs)
        .Caption("Include Empty Directories")
        .Help("Mirror Empty Directories");
    type.Property("MirrorDateTime", &Self::MirrorDateTime)
        .Caption("Mirror Date Time")
        .Help("Mirrors the date and time from one source to the other. Without this option typically the download "
              "date and time is used.");
    type.Property("DeleteOrphans", &Self::DeleteOrphans)
        .Caption("Delete Orphans")
        .Help("Delete items from destination that do not exist in source");
    type.Property("LogFiles", &Self::LogFiles).Caption("Log Files").Help("Log each file affected by mirror operation");
    type.Property("SkipSkewCheck", &Self::SkipSkewCheck)
        .Caption("Skip Server Skew Check")
        .Help("Disables the check for Server Time Skew which cannot be calculated if the user had read only access "
              "to FTP Server");
    type.Group("Overwrite Behaviour");
    type.Property("CheckFileCRC", &Self::CheckFileCRC)
        .Caption("Check File CRC")
        .Help("Overwrite existing files if CRC doesn't match");
    type.Property("CheckFileSize", &Self::CheckFileSize)
        .Caption("Check File Size")
        .Help("Overwrite existing files based on size");
    type.Property("CheckFileDate", &Self::CheckFileDate)
        .Caption("Check File Date")
        .Help("Overwrite existing files if source file is newer");
    type.Group("Include/Exclude Files");
    type.Property("UseFileSpec", &Self::UseFileSpec)
        .Caption("Use File Spec")
        .Help("Only mirror files where the extension matches the extension specified");
    type.Property("FileSpec", &Self::FileSpec)
        .Caption("File Spec")
        .Help("Comma delimited list of file extensions to be mirrored. i.e .cs,.sln,.csproj");
    type.Property("ExcludeList", &Self::ExcludeList)
        .Caption("Exclude List")
        .Help("List of exclusions for mirror operation");
    type.Property("LogExcludedFiles", &Self::LogExcludedFiles)
        .Caption("Log Excluded Files")
        .Help("Log files that are excluded from mirror operation");
    type.Property("NOOPTimeoutMS", &Self::NOOPTimeoutMS).TypeName("Cardinal");
    type.Property("NOOPLogged", &Self::NOOPLogged);
    type.Property("NOOPsEnabled", &Self::NOOPsEnabled);
    type.Property("LogSourceFiles", &Self::LogSourceFiles);
    type.Property("LogDifferences", &Self::LogDifferences);
    type.Publish("AutoReConnect");
}

bool TFTPDiffBaseAction::ExcludeItem(const QString&, const QString&, const QStringList&, const QStringList&,
                                     const QString&, bool)
{
    return false;
}

// ----- Paths and times

TFtpPath RemotePath(const QString& root, const TFtpPathParts& parts, const QByteArray& name)
{
    QByteArray path = root.toUtf8();
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    const auto append = [&path](const QByteArray& part) {
        if (!path.endsWith('/'))
            path += '/';
        path += part;
    };
    for (const QByteArray& part : parts)
        append(part);
    if (!name.isEmpty())
        append(name);
    return TFtpPath(path);
}

TPath LocalPath(const TPath& root, const TFtpPathParts& parts, const QByteArray& name)
{
    TPath path = root;
    for (const QByteArray& part : parts)
        path = path.Child(QString::fromUtf8(part), part);
    return name.isEmpty() ? path : path.Child(QString::fromUtf8(name), name);
}

static std::int64_t ToMilliSeconds(TFileTime time)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

std::optional<std::int64_t> ListedTime(const TFtpListItem& item)
{
    if (!item.Modified)
        return std::nullopt;
    return ToMilliSeconds(DateTimeToFileTime(item.ModifiedIsUtc ? UtcToLocal(*item.Modified) : *item.Modified));
}

std::int64_t CutToPrecision(std::int64_t milliSeconds, TFtpTimePrecision precision)
{
    const auto floorTo = [milliSeconds](std::int64_t unit) {
        return milliSeconds - ((milliSeconds % unit) + unit) % unit;
    };
    switch (precision) {
    case TFtpTimePrecision::Seconds:
        return floorTo(1000);
    case TFtpTimePrecision::Minutes:
        return floorTo(60'000);
    case TFtpTimePrecision::Days: {
        // A day of the wall clock, which is what such a listing shows.
        const TDateTime local = FileTimeToDateTime(TFileTime(std::chrono::milliseconds(milliSeconds)));
        return ToMilliSeconds(DateTimeToFileTime(DateOf(local)));
    }
    }
    return milliSeconds;
}

// ----- Options and settings

TFTPMirrorOptions TFTPDiffBaseAction::BuildOptions(IFTPConnectionObject& connection)
{
    const QString features = connection.SendCMD("FEAT", {});
    FCRCSupported = QRegularExpression(R"(\bXCRC\b)").match(features).hasMatch();
    if (CheckFileCRC && !FCRCSupported)
        LogWarning("CRC is not supported by this FTP Server.");
    TFTPMirrorOptions options;
    options.Include(TFTPMirrorOption::Recursive, Recursive);
    options.Include(TFTPMirrorOption::IncludeEmptyDirectory, IncludeEmptyDirs);
    options.Include(TFTPMirrorOption::MirrorDateTime, MirrorDateTime);
    options.Include(TFTPMirrorOption::RemoveOrphans, DeleteOrphans);
    options.Include(TFTPMirrorOption::CheckOnCRC, CheckFileCRC && FCRCSupported);
    options.Include(TFTPMirrorOption::CheckOnSize, CheckFileSize);
    options.Include(TFTPMirrorOption::CheckOnDate, CheckFileDate && MirrorDateTime);
    return options;
}

QStringList TFTPDiffBaseAction::FillExpandedExcludeList()
{
    QStringList list;
    for (const QString& line : ExcludeList) {
        const qsizetype equals = line.indexOf('=');
        const QString name = equals < 0 ? line : line.left(equals);
        const QString value = equals < 0 ? QString() : line.mid(equals + 1);
        list += name + "=" + Expand("Exlcuded Value", value).Value;
    }
    return list;
}

std::optional<TPath> TFTPDiffBaseAction::ExpandLocalDir(const QString& missingText)
{
    QString folder;
    if (!TryExpandExpression("Local Directory", LocalDir, folder, true))
        return std::nullopt;
    folder = ExcludeTrailingPathDelimiter(folder);
    if (!DirectoryExists(folder)) {
        LogError(missingText.arg(folder));
        return std::nullopt;
    }
    return TPath(folder);
}

bool TFTPDiffBaseAction::EnterRemoteDir(IFTPConnectionObject& connection)
{
    if (!SpecifyRemoteDir)
        return true;
    QString folder;
    if (!TryExpandExpression("Remote Directory", RemoteDir, folder, true))
        return false;
    connection.ChangeDir(folder);
    return true;
}

bool TFTPDiffBaseAction::PrepareScope(IFTPConnectionObject& connection, const TPath& local, TFTPDiffScope& scope,
                                      int& setDateSkew)
{
    scope.Operation = MirrorOperation;
    scope.LocalRoot = local;
    scope.Options = BuildOptions(connection);
    if (UseFileSpec) {
        QString spec;
        if (!TryExpandExpression("File Spec", FileSpec, spec, true))
            return false;
        for (const QString& extension : spec.split(',', Qt::SkipEmptyParts))
            scope.Extensions += extension.trimmed();
    }
    scope.Exclusions = FillExpandedExcludeList();
    if (!EnterRemoteDir(connection))
        return false;
    scope.RemoteRoot = connection.GetRemoteDir();
    int skew = 0;
    MeasureSkew(connection, skew, setDateSkew);
    scope.ServerTimeSkew = skew;
    return true;
}

void TFTPDiffBaseAction::MeasureSkew(IFTPConnectionObject& connection, int& skew, int& setDateSkew)
{
    skew = setDateSkew = 0;
    if (SkipSkewCheck) {
        LogInfo("Skipped Calculation of Server Time Skew");
        return;
    }
    LogInfo("Calculating Server Time Skew...");
    GetServerSkew(connection, skew, setDateSkew);
    LogInfo(Format("Server Time Skew : %d seconds", skew));
    if (MirrorDateTime)
        LogInfo(Format("Server Set File Date & Time Skew : %d seconds", setDateSkew));
}

// ----- Skew

namespace {

std::optional<std::int64_t> ListedTimeOf(TFtpClient& client, const QByteArray& name)
{
    const TFtpListing listing = client.List();
    for (const TFtpListItem& item : listing.Items)
        if (item.Name.Bytes == name)
            return ListedTime(item);
    return std::nullopt;
}

std::int64_t NowMilliSeconds()
{
    return ToMilliSeconds(std::chrono::system_clock::now());
}

int RoundedSeconds(std::int64_t milliSeconds)
{
    return int(std::llround(double(milliSeconds) / 1000));
}

} // namespace

void TFTPDiffBaseAction::GetServerSkew(IFTPConnectionObject& connection, int& skew, int& setDateSkew)
{
    const TTemporaryFile local("jq", "");
    const QByteArray name = TPath(local.Path()).Name().toUtf8();
    TFtpClient& client = connection.Client();
    struct TRemoteCleanup {
        TFtpClient& Client;
        QByteArray Name;
        ~TRemoteCleanup()
        {
            try {
                Client.DeleteFile(TFtpPath(Name));
            } catch (const std::exception&) {
                // The test file may never have arrived.
            }
        }
    } cleanup{client, name};
    const std::int64_t started = NowMilliSeconds();
    connection.UploadFile(local.Path(), QString::fromUtf8(name));
    const int uploadSeconds = RoundedSeconds(NowMilliSeconds() - started);
    std::int64_t serverTime = started;
    if (const auto listed = ListedTimeOf(client, name)) {
        serverTime = *listed;
        skew = RoundedSeconds(serverTime - NowMilliSeconds()) + uploadSeconds;
    }
    QString message;
    if (!connection.SetFileDate(QString::fromUtf8(name), UnixMilliSecondsToLocal(serverTime), message)) {
        LogWarning("Skew check failed to alter time on file on remote server.");
        LogWarning("Skew time between local and remote is now set to zero.");
        skew = setDateSkew = 0;
        return;
    }
    if (const auto listed = ListedTimeOf(client, name))
        setDateSkew = RoundedSeconds(serverTime - *listed);
}

// ----- Source trees

namespace {

/// Builds the source tree of either side.
class TTreeBuilder {
public:
    TTreeBuilder(TFTPDiffBaseAction& action, const TFTPDiffScope& scope) : FAction(action), FScope(scope) {}

    std::unique_ptr<TFTPTreeNode> Local()
    {
        auto root = TFTPTreeNode::Init(FScope.LocalRoot.Text(), FScope.LocalRoot.Text().toUtf8(), false);
        std::optional<TFolder> folder = TFolder::Open(FScope.LocalRoot);
        if (!folder)
            throw EOSError(errno, "Cannot read the local directory " + FScope.LocalRoot.Text());
        return AddLocal(*root, *folder) ? std::move(root) : nullptr;
    }

    std::unique_ptr<TFTPTreeNode> Remote(IFTPConnectionObject& connection)
    {
        auto root = TFTPTreeNode::Init(FScope.RemoteRoot, FScope.RemoteRoot.toUtf8(), false);
        TFtpClient& client = connection.Client();
        client.ChangeDir(RemotePath(FScope.RemoteRoot, {}));
        const bool built = AddRemote(client, *root, {}, ExcludeTrailingPathDelimiter(FScope.RemoteRoot) + "\\");
        client.ChangeDir(RemotePath(FScope.RemoteRoot, {}));
        return built ? std::move(root) : nullptr;
    }

private:
    bool Excluded(const QString& directory, const QString& name, bool isFolder, const QString& root)
    {
        return FAction.ExcludeItem(root, directory, FScope.Extensions, FScope.Exclusions, name, isFolder);
    }

    bool AddLocal(TFTPTreeNode& node, const TFolder& folder)
    {
        if (!FAction.CheckNOOPandOperationAborted())
            return false;
        const bool recursive = FScope.Options.Contains(TFTPMirrorOption::Recursive);
        for (const TFolderEntry& entry : folder.Entries()) {
            const bool isFolder = !entry.IsLink && entry.IsFolder();
            // Links are never followed, and pipes or devices are no files to send; what is passed over still
            // exists here, so the other side's namesake is no orphan.
            if (entry.IsLink || (!isFolder && !entry.IsFile()) || (isFolder && !recursive) ||
                Excluded(folder.Path().Text(), entry.Name, isFolder, FScope.LocalRoot.Text())) {
                node.FPassedOver.insert(entry.NativeName);
                continue;
            }
            if (!isFolder) {
                const std::optional<TFileStatus> status = folder.StatusOf(entry);
                if (!status) {
                    node.FPassedOver.insert(entry.NativeName);
                    continue;
                }
                PTFTPTreeNode child = node.AddChild(entry.Name, entry.NativeName, true);
                child->FSize = status->Size;
                child->FDate = ToMilliSeconds(status->Modified);
                if (FAction.CheckFileCRC)
                    child->FCRC = std::int64_t(TFileInfo::GetFileCRC(folder.PathOf(entry)).mid(1).toUInt(nullptr, 16));
                continue;
            }
            std::optional<TFolder> sub = folder.Enter(entry);
            if (!sub) {
                FAction.LogWarning("Cannot enter the local directory " + folder.PathOf(entry).Text() +
                                   "; nothing in it is mirrored.");
                node.FPassedOver.insert(entry.NativeName);
                continue;
            }
            if (!AddLocal(*node.AddChild(entry.Name, entry.NativeName, false), *sub))
                return false;
        }
        node.SortChildren();
        return true;
    }

    bool AddRemote(TFtpClient& client, TFTPTreeNode& node, const TFtpPathParts& parts, const QString& directory)
    {
        if (!FAction.CheckNOOPandOperationAborted())
            return false;
        if (FAction.LogFiles)
            FAction.LogInfo("Listing Files in [" + node.FName + "]");
        const TFtpListing listing = client.List({}, &FListed);
        const bool recursive = FScope.Options.Contains(TFTPMirrorOption::Recursive);
        for (const TFtpListItem& item : listing.Items) {
            const QByteArray& name = item.Name.Bytes;
            if (!IsSafeProposedName(name))
                throw EFtpError("The server listed a name that cannot be mirrored: " + item.Name.Text());
            const QString text = item.Name.Text();
            if ((item.IsDirectory() && !recursive) || (!item.IsDirectory() && !item.IsFile()) ||
                Excluded(directory, item.IsDirectory() ? text + "\\" : text, item.IsDirectory(), FScope.RemoteRoot)) {
                node.FPassedOver.insert(name);
                continue;
            }
            if (item.IsFile()) {
                PTFTPTreeNode child = node.AddChild(text, name, true);
                child->FSize = item.Size;
                child->FDate = ListedTime(item);
                child->FPrecision = item.Precision;
                if (FScope.Options.Contains(TFTPMirrorOption::CheckOnCRC))
                    child->FCRC = std::int64_t(client.Crc(RemotePath(FScope.RemoteRoot, parts, name)));
                continue;
            }
            TFtpPathParts below = parts;
            below.push_back(name);
            RequireWalkable(below);
            try {
                client.ChangeDir(RemotePath(FScope.RemoteRoot, below));
            } catch (const EFtpReplyError& error) {
                FAction.LogWarning("Cannot enter the remote directory " + RemotePath(FScope.RemoteRoot, below).Text() +
                                   "; nothing in it is mirrored. " + error.Reply().Text());
                node.FPassedOver.insert(name);
                continue;
            }
            if (!AddRemote(client, *node.AddChild(text, name, false), below, directory + text + "\\"))
                return false;
        }
        node.SortChildren();
        return true;
    }

    /// A server that follows a link loop lists a tree without end: it is refused where it stops being one that
    /// could exist on disk.
    void RequireWalkable(const TFtpPathParts& folder) const
    {
        RequireRemoteDepth(int(folder.size()), RemotePath(FScope.RemoteRoot, folder).Text());
        const TPath local = LocalPath(FScope.LocalRoot, folder);
        RequireLocalPathLength(std::int64_t(std::strlen(local.Native())), local.Text());
    }

    TFTPDiffBaseAction& FAction;
    const TFTPDiffScope& FScope;
    TListingBudget FListed;
};

// ----- Marking

/// An entry of the target side, as the marking needs it.
struct TTargetEntry {
    QByteArray Name;
    TFileKind Kind = TFileKind::File;
    std::int64_t Size = -1;
    std::optional<std::int64_t> Date;
    TFtpTimePrecision Precision = TFtpTimePrecision::Seconds;
};
using TTargetFolder = std::map<QByteArray, TTargetEntry>;

class TTargetSide {
public:
    virtual ~TTargetSide() = default;
    /// Nothing when the folder cannot be read.
    virtual std::optional<TTargetFolder> Contents(const TFtpPathParts& folder) = 0;
    virtual std::int64_t Crc(const TFtpPathParts& folder, const QByteArray& name) = 0;
    virtual QString Describe(const TFtpPathParts& folder) const = 0;
    virtual bool IsRemote() const = 0;
};

class TLocalTarget : public TTargetSide {
public:
    explicit TLocalTarget(TPath root) : FRoot(std::move(root)) {}

    std::optional<TTargetFolder> Contents(const TFtpPathParts& parts) override
    {
        // Each level is entered without following a link, so that a link in the target never leads the
        // comparison (or, later, the deletion of orphans) outside it.
        std::optional<TFolder> folder = TFolder::Open(FRoot);
        for (const QByteArray& part : parts) {
            if (!folder)
                return std::nullopt;
            const auto& entries = folder->Entries();
            const auto found = std::ranges::find(entries, part, &TFolderEntry::NativeName);
            if (found == entries.end() || found->IsLink || !found->IsFolder())
                return std::nullopt;
            folder = folder->Enter(*found);
        }
        if (!folder)
            return std::nullopt;
        TTargetFolder contents;
        for (const TFolderEntry& entry : folder->Entries()) {
            TTargetEntry target{.Name = entry.NativeName, .Kind = entry.IsLink ? TFileKind::Link : entry.Kind};
            if (target.Kind == TFileKind::File)
                if (const auto status = folder->StatusOf(entry)) {
                    target.Size = status->Size;
                    target.Date = ToMilliSeconds(status->Modified);
                }
            contents.emplace(entry.NativeName, target);
        }
        return contents;
    }

    std::int64_t Crc(const TFtpPathParts& folder, const QByteArray& name) override
    {
        return std::int64_t(TFileInfo::GetFileCRC(LocalPath(FRoot, folder, name)).mid(1).toUInt(nullptr, 16));
    }

    QString Describe(const TFtpPathParts& folder) const override { return LocalPath(FRoot, folder).Text(); }
    bool IsRemote() const override { return false; }

private:
    TPath FRoot;
};

class TRemoteTarget : public TTargetSide {
public:
    TRemoteTarget(TFtpClient& client, QString root, bool crc) : FClient(client), FRoot(std::move(root)), FCrc(crc) {}

    std::optional<TTargetFolder> Contents(const TFtpPathParts& parts) override
    {
        try {
            FClient.ChangeDir(RemotePath(FRoot, parts));
        } catch (const EFtpReplyError&) {
            return std::nullopt;
        }
        TTargetFolder contents;
        for (const TFtpListItem& item : FClient.List({}, &FListed).Items) {
            if (!IsSafeProposedName(item.Name.Bytes))
                throw EFtpError("The server listed a name that cannot be mirrored: " + item.Name.Text());
            const TFileKind kind = item.IsDirectory()                ? TFileKind::Folder
                                   : item.IsFile()                   ? TFileKind::File
                                   : item.Kind == TFtpItemKind::Link ? TFileKind::Link
                                                                     : TFileKind::Special;
            contents.emplace(item.Name.Bytes, TTargetEntry{.Name = item.Name.Bytes,
                                                           .Kind = kind,
                                                           .Size = item.Size,
                                                           .Date = ListedTime(item),
                                                           .Precision = item.Precision});
        }
        return contents;
    }

    std::int64_t Crc(const TFtpPathParts& folder, const QByteArray& name) override
    {
        return FCrc ? std::int64_t(FClient.Crc(RemotePath(FRoot, folder, name))) : -1;
    }

    QString Describe(const TFtpPathParts& folder) const override { return RemotePath(FRoot, folder).Text(); }
    bool IsRemote() const override { return true; }

private:
    TFtpClient& FClient;
    QString FRoot;
    bool FCrc;
    TListingBudget FListed;
};

class TDifferenceMarker {
public:
    TDifferenceMarker(TFTPDiffBaseAction& action, const TFTPDiffScope& scope, TTargetSide& target)
        : FAction(action), FScope(scope), FTarget(target)
    {}

    bool Mark(TFTPTreeNode& root)
    {
        const std::optional<TTargetFolder> contents = FTarget.Contents({});
        if (!contents)
            throw EFtpError("Cannot read the target directory " + FTarget.Describe({}));
        root.UpdateDifference(TFTPItemDiff::tfaUnchanged);
        return MarkFolder(root, {}, *contents);
    }

private:
    bool Has(TFTPMirrorOption option) const { return FScope.Options.Contains(option); }

    bool MarkFolder(TFTPTreeNode& folder, const TFtpPathParts& parts, const TTargetFolder& contents)
    {
        for (std::size_t index = 0; index < folder.FChildren.size(); ++index) {
            TFTPTreeNode& child = *folder.FChildren[index];
            const auto found = contents.find(child.FBytes);
            if (child.FIsFile)
                child.UpdateDifference(found != contents.end() && found->second.Kind == TFileKind::File &&
                                               !Differs(child, found->second, parts)
                                           ? TFTPItemDiff::tfaUnchanged
                                           : TFTPItemDiff::tfaChanged);
            else if (found == contents.end() || found->second.Kind != TFileKind::Folder)
                child.UpdateDifferenceAndChildrens(TFTPItemDiff::tfaChanged);
            else if (!MarkSubfolder(child, parts))
                return false;
            if (!FAction.CheckNOOPandOperationAborted())
                return false;
        }
        if (Has(TFTPMirrorOption::RemoveOrphans))
            AddOrphans(folder, parts, contents);
        return true;
    }

    bool MarkSubfolder(TFTPTreeNode& child, const TFtpPathParts& parts)
    {
        TFtpPathParts below = parts;
        below.push_back(child.FBytes);
        const std::optional<TTargetFolder> sub = FTarget.Contents(below);
        if (!sub) {
            // Whatever lies in there is left alone: nothing sent, nothing deleted.
            FAction.LogWarning("Cannot enter the directory " + FTarget.Describe(below) +
                               "; nothing in it is mirrored.");
            child.UpdateDifferenceAndChildrens(TFTPItemDiff::tfaUnchanged);
            return true;
        }
        child.UpdateDifference(TFTPItemDiff::tfaUnchanged);
        return MarkFolder(child, below, *sub);
    }

    bool Differs(const TFTPTreeNode& source, const TTargetEntry& target, const TFtpPathParts& parts)
    {
        if (Has(TFTPMirrorOption::CheckOnCRC)) {
            const auto low = [](std::int64_t crc) { return std::uint32_t(std::uint64_t(crc)); };
            const std::int64_t targetCrc = FTarget.Crc(parts, target.Name);
            if (low(source.FCRC) != 0xFFFFFFFFu && low(targetCrc) != 0xFFFFFFFFu && low(source.FCRC) != low(targetCrc))
                return true;
        }
        if (Has(TFTPMirrorOption::CheckOnSize) && source.FSize != target.Size)
            return true;
        if (Has(TFTPMirrorOption::CheckOnDate) && source.FDate && target.Date)
            return SourceIsNewer(source, target);
        return false;
    }

    bool SourceIsNewer(const TFTPTreeNode& source, const TTargetEntry& target) const
    {
        if (FScope.Operation == TFTPMirrorOperation::moRemoteToLocal) {
            // The download stamped the local file with the server's own listed time: no skew between them.
            return *source.FDate > CutToPrecision(*target.Date, source.FPrecision);
        }
        const std::int64_t remote = *target.Date - FScope.ServerTimeSkew * 1000;
        return CutToPrecision(*source.FDate, target.Precision) > remote;
    }

    void AddOrphans(TFTPTreeNode& folder, const TFtpPathParts& parts, const TTargetFolder& contents)
    {
        // What the source has, under its exact name or passed over, pairs first; the leftovers on both sides then
        // pair without regard to case. Only a target name that pairs with nothing is an orphan.
        QSet<QByteArray> paired = folder.FPassedOver;
        for (const auto& child : folder.FChildren)
            paired.insert(child->FBytes);
        QStringList sourceLeft;
        for (const QByteArray& name : paired)
            if (!contents.contains(name))
                sourceLeft += QString::fromUtf8(name);
        bool added = false;
        for (const auto& [name, entry] : contents) {
            if (paired.contains(name) || !Deletable(entry) || Excluded(parts, entry))
                continue;
            const QString text = QString::fromUtf8(name);
            const auto twin = std::ranges::find_if(
                sourceLeft, [&text](const QString& source) { return source.compare(text, Qt::CaseInsensitive) == 0; });
            if (twin != sourceLeft.end()) {
                sourceLeft.erase(twin);
                continue;
            }
            folder.AddChild(OrphanNode(parts, entry));
            added = true;
        }
        if (added)
            folder.SortChildren();
    }

    /// What the filters leave out is left alone on the target too, whether the source has it or not.
    bool Excluded(const TFtpPathParts& parts, const TTargetEntry& entry)
    {
        const bool folder = entry.Kind == TFileKind::Folder;
        const QString root = FTarget.Describe({});
        QString directory = FTarget.Describe(parts);
        QString name = QString::fromUtf8(entry.Name);
        if (FTarget.IsRemote()) {
            directory = ExcludeTrailingPathDelimiter(directory) + "\\";
            if (folder)
                name += "\\";
        }
        return FAction.ExcludeItem(root, directory, FScope.Extensions, FScope.Exclusions, name, folder);
    }

    bool Deletable(const TTargetEntry& entry) const
    {
        // A run that is not recursive leaves every subfolder alone; pipes and devices are never ours to remove.
        if (entry.Kind == TFileKind::Folder)
            return Has(TFTPMirrorOption::Recursive);
        return entry.Kind != TFileKind::Special;
    }

    std::unique_ptr<TFTPTreeNode> OrphanNode(const TFtpPathParts& parts, const TTargetEntry& entry)
    {
        auto node = TFTPTreeNode::Init(QString::fromUtf8(entry.Name), entry.Name, entry.Kind != TFileKind::Folder);
        node->FSize = entry.Size;
        node->FDate = entry.Date;
        node->UpdateDifference(TFTPItemDiff::tfaOrphaned);
        if (entry.Kind != TFileKind::Folder)
            return node;
        TFtpPathParts below = parts;
        below.push_back(entry.Name);
        // Nothing on this side bounds an orphan folder: a server that follows a link loop lists one without end.
        if (FTarget.IsRemote())
            RequireRemoteDepth(int(below.size()), FTarget.Describe(below));
        const std::optional<TTargetFolder> contents = FTarget.Contents(below);
        if (!contents)
            throw EFtpError("File/Folder not found [" + FTarget.Describe(below) + "]");
        for (const auto& [name, inner] : *contents)
            if (inner.Kind != TFileKind::Special)
                node->AddChild(OrphanNode(below, inner));
        node->SortChildren();
        return node;
    }

    TFTPDiffBaseAction& FAction;
    const TFTPDiffScope& FScope;
    TTargetSide& FTarget;
};

} // namespace

std::unique_ptr<TFTPTreeNode> TFTPDiffBaseAction::CreateFTPDifferencesTree(IFTPConnectionObject& connection,
                                                                           const TFTPDiffScope& scope)
{
    QElapsedTimer watch;
    watch.start();
    TTreeBuilder builder(*this, scope);
    std::unique_ptr<TFTPTreeNode> root;
    if (scope.Operation == TFTPMirrorOperation::moLocalToRemote) {
        LogInfo("Generating Local File List...");
        root = builder.Local();
    } else if (scope.Operation == TFTPMirrorOperation::moRemoteToLocal) {
        LogInfo("Generating Remote File List...");
        root = builder.Remote(connection);
    } else {
        throw EFtpError("Unknown mirror operation passed.");
    }
    if (!root) {
        LogError("Generating File List Failed.");
        return nullptr;
    }
    if (LogSourceFiles)
        PrintTreeToLog(*this, *root, false);
    LogInfo(Format("Generated File Lists in [%d milliseconds]", int(watch.elapsed())));
    watch.restart();
    bool marked = false;
    if (scope.Operation == TFTPMirrorOperation::moLocalToRemote) {
        LogInfo("Evaluating Remote Differences...");
        TRemoteTarget target(connection.Client(), scope.RemoteRoot,
                             scope.Options.Contains(TFTPMirrorOption::CheckOnCRC));
        marked = TDifferenceMarker(*this, scope, target).Mark(*root);
        connection.Client().ChangeDir(RemotePath(scope.RemoteRoot, {}));
    } else {
        LogInfo("Evaluating Local Differences...");
        TLocalTarget target(scope.LocalRoot);
        marked = TDifferenceMarker(*this, scope, target).Mark(*root);
    }
    if (!marked) {
        LogError("Evaluating Differences Failed");
        return nullptr;
    }
    LogInfo(Format("Evaluating Differences in [%d milliseconds]", int(watch.elapsed())));
    if (LogDifferences)
        PrintTreeToLog(*this, *root, true);
    return root;
}

} // namespace Quillax
