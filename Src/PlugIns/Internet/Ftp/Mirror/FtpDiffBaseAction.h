#pragma once

// What the FTP mirror and the difference action share: their settings, the source tree of a local or remote folder,
// the server's clock skew, and the marking of every node against the other side.

#include "Platform/Base/Enum.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Text/StringList.h"
#include "PlugIns/Internet/Ftp/Actions/FtpBaseAction.h"
#include "PlugIns/Internet/Ftp/Tree/FtpTreeNode.h"

namespace Quillax {

QUILLAX_ENUM(TFTPMirrorOperation, moLocalToRemote, moRemoteToLocal);
QUILLAX_ENUM(TFTPMirrorOption, Recursive, IncludeEmptyDirectory, MirrorDateTime, RemoveOrphans, CheckOnCRC, CheckOnSize,
             CheckOnDate);
using TFTPMirrorOptions = TSet<TFTPMirrorOption>;

/// Where the two trees of one comparison lie, and how to compare them.
struct TFTPDiffScope {
    TFTPMirrorOperation Operation = TFTPMirrorOperation::moLocalToRemote;
    TFTPMirrorOptions Options;
    TPath LocalRoot;
    /// Absolute, as PWD gave it.
    QString RemoteRoot;
    QStringList Extensions;
    QStringList Exclusions;
    /// Seconds that the server's clock runs ahead.
    std::int64_t ServerTimeSkew = 0;
};

class TFTPDiffBaseAction : public TFTPBaseAction {
    QUILLAX_CLASS(TFTPDiffBaseAction, TFTPBaseAction);

public:
    TFTPMirrorOperation MirrorOperation = TFTPMirrorOperation::moLocalToRemote;
    QString LocalDir;
    bool SpecifyRemoteDir = false;
    QString RemoteDir;
    bool Recursive = false;
    bool IncludeEmptyDirs = false;
    bool MirrorDateTime = false;
    bool DeleteOrphans = false;
    bool LogFiles = false;
    bool CheckFileCRC = false;
    bool CheckFileSize = false;
    bool CheckFileDate = false;
    bool UseFileSpec = false;
    QString FileSpec;
    TStrings ExcludeList;
    bool LogExcludedFiles = false;
    bool SkipSkewCheck = false;
    unsigned NOOPTimeoutMS = 2000;
    bool NOOPLogged = false;
    bool NOOPsEnabled = true;
    bool LogSourceFiles = false;
    bool LogDifferences = false;

    /// True to go on with a long walk, False to stop it.
    virtual bool CheckNOOPandOperationAborted() = 0;
    /// Whether the tree builders leave an entry out. `directory` is the folder being listed, `name` the entry's
    /// (a remote folder's with a trailing "\"). The base leaves nothing out.
    virtual bool ExcludeItem(const QString& root, const QString& directory, const QStringList& extensions,
                             const QStringList& exclusions, const QString& name, bool isFolder);
    using TFTPBaseAction::ExcludeItem;

    /// The settings as a set; asks the server for XCRC first.
    TFTPMirrorOptions BuildOptions(IFTPConnectionObject& connection);
    /// `ExcludeList` with each value expanded.
    QStringList FillExpandedExcludeList();
    /// Measures in the connection's folder how far the server's clock runs ahead, and how far a time that it was
    /// told to set lands from the one it lists. Both stay 0 when the server cannot set times.
    void GetServerSkew(IFTPConnectionObject& connection, int& skew, int& setDateSkew);
    /// Builds the source tree and marks it against the target; nothing, having logged why, on failure.
    std::unique_ptr<TFTPTreeNode> CreateFTPDifferencesTree(IFTPConnectionObject& connection,
                                                           const TFTPDiffScope& scope);

protected:
    TFTPDiffBaseAction() = default;

    /// Gives the local directory without a trailing separator, or nothing when it is missing, having logged why.
    std::optional<TPath> ExpandLocalDir(const QString& missingText);
    /// With `SpecifyRemoteDir`, changes to the expanded remote folder; false when the expansion failed.
    bool EnterRemoteDir(IFTPConnectionObject& connection);
    /// The two skew lines and the measurement, as both actions log them.
    void MeasureSkew(IFTPConnectionObject& connection, int& skew, int& setDateSkew);
    /// Fills the scope from the settings, enters the remote folder and measures the skews; false, having logged
    /// why, when an expansion fails.
    bool PrepareScope(IFTPConnectionObject& connection, const TPath& local, TFTPDiffScope& scope, int& setDateSkew);

    bool FCRCSupported = true;
};

/// Milliseconds since 1970 of a file's time.
std::int64_t FileTimeMilliSeconds(TFileTime time);
/// Milliseconds since 1970 of a listed time: UTC for MLSD, the server's wall time for LIST.
std::optional<std::int64_t> ListedTime(const TFtpListItem& item);
/// Cuts a time to what a listing can show.
std::int64_t CutToPrecision(std::int64_t milliSeconds, TFtpTimePrecision precision);
/// A remote folder's path below the root, for commands.
TFtpPath RemotePath(const QString& root, const TFtpPathParts& parts, const QByteArray& name = {});
/// A local path below the root.
TPath LocalPath(const TPath& root, const TFtpPathParts& parts, const QByteArray& name = {});

} // namespace Quillax
