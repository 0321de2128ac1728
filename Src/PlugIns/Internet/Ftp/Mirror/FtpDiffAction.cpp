/*
 * Compares a local folder with a remote one and succeeds only when no difference is counted.
 * DoFTPOperation checks the settings, notes the remote folder and calls Compare, which fills the
 * scope, gets the marked tree from the base class and counts its nodes. Exceptions from the
 * comparison are logged and become a failure. The noted folder is entered again at the end,
 * whatever the outcome.
 */
#include "PlugIns/Internet/Ftp/Mirror/FtpDiffAction.h"

#include "Platform/Text/Format.h"

namespace Quillax {

void TFTPDiffAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.diff").ActionName("FTP Diff");
}

int CountDifferences(TFTPTreeNode& root, bool includeEmptyDirs)
{
    int count = 0;
    root.Accept(
        [&count, includeEmptyDirs](TFTPTreeNode& node) {
            if (node.FDifference != TFTPItemDiff::tfaUnchanged &&
                (node.FIsFile || includeEmptyDirs || !node.IsEmptyDirectory()))
                ++count;
            return true;
        },
        TRecursionMethod::trmHeadRecursion, TVisitorDirection::tvdVisitChildren);
    return count;
}

bool TFTPDiffAction::DoFTPOperation(IFTPConnectionObject& connection)
{
    QString folder;
    if (!TryExpandExpression("Local Directory", LocalDir, folder, true))
        return false;
    if (MirrorOperation != TFTPMirrorOperation::moLocalToRemote &&
        MirrorOperation != TFTPMirrorOperation::moRemoteToLocal)
        return Fail("The mirror operation should be set to either [local to remote] or [remote to local].");
    const std::optional<TPath> local = ExpandLocalDir("Local Directory [%1] does not exist.");
    if (!local)
        return false;
    QString remembered;
    bool same = false;
    try {
        remembered = connection.GetRemoteDir();
        same = Compare(connection, *local);
    } catch (const std::exception& error) {
        LogError("FTP Mirror failed. " + MessageOf(error));
        same = false;
    }
    connection.ListingChanged();
    bool result = same;
    // CheckNOOPandOperationAborted returns true in this class, so an abort does not stop the
    // marking. It is looked at here instead, and turns even an equal result into a failure.
    if (IsOperationAborted()) {
        LogError("FTP Mirror Aborted");
        result = false;
    } else if (same) {
        LogSuccess("FTP Mirror Complete");
    }
    try {
        connection.ChangeDir(remembered);
    } catch (const std::exception&) {
        // A server that has closed the session leaves nothing to go back to.
    }
    return result;
}

bool TFTPDiffAction::Compare(IFTPConnectionObject& connection, const TPath& local)
{
    TFTPDiffScope scope;
    int setDateSkew = 0;
    if (!PrepareScope(connection, local, scope, setDateSkew))
        return false;
    const std::unique_ptr<TFTPTreeNode> root = CreateFTPDifferencesTree(connection, scope);
    if (!root)
        return false;
    const int count = CountDifferences(*root, IncludeEmptyDirs);
    LogInfo(Format("Total Differences [%d]", count));
    // Three differing files give a count of 3 and so false, which fails the action with the total
    // as its only explanation in the log.
    return count == 0;
}

} // namespace Quillax
