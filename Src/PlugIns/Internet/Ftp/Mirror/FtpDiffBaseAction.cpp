// The settings that the mirror and the difference action share, the scope that they fill from them, and the
// comparison itself: the source tree, marked against the target.

#include "PlugIns/Internet/Ftp/Mirror/FtpDiffBaseAction.h"

#include "Core/Utils/Files.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"
#include "PlugIns/Internet/Ftp/Mirror/FtpDiffMarking.h"
#include "PlugIns/Internet/Ftp/Mirror/FtpDiffSourceTrees.h"

#include <QElapsedTimer>
#include <QRegularExpression>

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
    // What counts as an orphan depends on other settings too: the marking passes over the target's
    // subfolders unless Recursive is set, and over whatever ExcludeItem leaves out.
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
    // Works only together with MirrorDateTime: BuildOptions sets CheckOnDate when both are on.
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

// The marking asks this as well before it adds a target entry as an orphan, so an override that
// excludes an entry also keeps it from being marked for removal.
bool TFTPDiffBaseAction::ExcludeItem(const QString&, const QString&, const QStringList&, const QStringList&,
                                     const QString&, bool)
{
    return false;
}
// ----- Options and settings

TFTPMirrorOptions TFTPDiffBaseAction::BuildOptions(IFTPConnectionObject& connection)
{
    const QString features = connection.SendCMD("FEAT", {});
    // The word boundaries accept "XCRC" alone or followed by parameters, but not a longer word
    // such as "XCRC32". The result is set afresh on each call.
    FCRCSupported = QRegularExpression(R"(\bXCRC\b)").match(features).hasMatch();
    if (CheckFileCRC && !FCRCSupported)
        LogWarning("CRC is not supported by this FTP Server.");
    TFTPMirrorOptions options;
    options.Include(TFTPMirrorOption::Recursive, Recursive);
    options.Include(TFTPMirrorOption::IncludeEmptyDirectory, IncludeEmptyDirs);
    options.Include(TFTPMirrorOption::MirrorDateTime, MirrorDateTime);
    options.Include(TFTPMirrorOption::RemoveOrphans, DeleteOrphans);
    // Without XCRC on the server the run goes on with the other checks. If none of CRC, size and
    // date is in force, a file that the target has under the same name counts as unchanged,
    // whatever its content.
    options.Include(TFTPMirrorOption::CheckOnCRC, CheckFileCRC && FCRCSupported);
    options.Include(TFTPMirrorOption::CheckOnSize, CheckFileSize);
    options.Include(TFTPMirrorOption::CheckOnDate, CheckFileDate && MirrorDateTime);
    return options;
}

QStringList TFTPDiffBaseAction::FillExpandedExcludeList()
{
    QStringList list;
    for (const QString& line : ExcludeList) {
        // Splits at the first "=" only, so "a=b=c" has the name "a" and the value "b=c". Only the
        // value is expanded. A line without "=", such as "tmp", comes out as "tmp=", so each entry
        // of the result has the same form.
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
        // The caller's text must hold "%1", which is where the folder goes. The folder is escaped
        // so that control characters in it cannot disturb the log.
        LogError(missingText.arg(ShownEscaped(folder)));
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

// When this returns false the scope is only partly filled and must not be used. The second skew
// goes back through its own parameter because the scope has no field for it.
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
    // The folder has to be entered before the next steps: RemoteRoot is read from the connection's
    // current folder, and the skew is measured there. Without SpecifyRemoteDir the folder that the
    // connection is already in becomes the root.
    if (!EnterRemoteDir(connection))
        return false;
    scope.RemoteRoot = connection.GetRemoteDir();
    int skew = 0;
    MeasureSkew(connection, skew, setDateSkew);
    // Held in seconds, while the marking works in milliseconds. For a local source it takes the
    // skew off the listed time: with a skew of 120, a remote file listed at 12:02:00 is compared
    // as 12:00:00.
    scope.ServerTimeSkew = skew;
    return true;
}

// ----- The comparison

std::unique_ptr<TFTPTreeNode> TFTPDiffBaseAction::CreateFTPDifferencesTree(IFTPConnectionObject& connection,
                                                                           const TFTPDiffScope& scope)
{
    QElapsedTimer watch;
    watch.start();
    std::unique_ptr<TFTPTreeNode> root;
    if (scope.Operation == TFTPMirrorOperation::moLocalToRemote) {
        LogInfo("Generating Local File List...");
        root = LocalSourceTree(*this, scope);
    } else if (scope.Operation == TFTPMirrorOperation::moRemoteToLocal) {
        LogInfo("Generating Remote File List...");
        root = RemoteSourceTree(*this, connection, scope);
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
        const auto target = RemoteTargetSide(connection.Client(), scope.RemoteRoot,
                                             scope.Options.Contains(TFTPMirrorOption::CheckOnCRC));
        // Marks the nodes in place. With RemoveOrphans it also adds nodes for entries that only
        // the target has, so from here on the tree may hold more than the source does.
        marked = MarkDifferences(*this, scope, *target, *root);
        // Brings the session back to the root, whichever folder the marking left it in. This also
        // happens when the marking was stopped, but not when it threw.
        connection.Client().ChangeDir(RemotePath(scope.RemoteRoot, {}));
    } else {
        // Only moRemoteToLocal gets here, since an unknown operation has already thrown above.
        LogInfo("Evaluating Local Differences...");
        const auto target = LocalTargetSide(scope.LocalRoot);
        marked = MarkDifferences(*this, scope, *target, *root);
    }
    // The marking gives false only when CheckNOOPandOperationAborted asked it to stop; a target
    // root that cannot be read throws instead. Returning nothing drops the half-marked tree, so
    // that no caller acts on it.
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
