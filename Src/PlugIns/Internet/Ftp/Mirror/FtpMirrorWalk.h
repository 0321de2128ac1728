#pragma once

// The walk that carries out a marked tree, in the mirror's one direction.

#include "PlugIns/Internet/Ftp/Client/FtpClient.h"
#include "PlugIns/Internet/Ftp/Mirror/FtpDiffBaseAction.h"

namespace Quillax {

class TFTPMirrorAction;

/// Sends (`Upload`) or fetches (`Download`) what changed, creates folders and deletes the other side's orphans:
/// children before their folder.
class TFTPMirrorWalk : public TFTPTreeVisitor {
public:
    TFTPMirrorWalk(TFTPMirrorAction& action, IFTPConnectionObject& connection, const TFTPDiffScope& scope,
                   TFtpDirection direction, int setDateSkew);

    bool VisitEnter(TFTPTreeNode& node) override;
    bool VisitLeave(TFTPTreeNode& node) override;
    bool Visit(TFTPTreeNode& node, bool& callChildren) override;

private:
    TFtpClient& Client();

    bool DeleteRemoteOrphan(TFTPTreeNode& node);
    bool DeleteLocalOrphan(TFTPTreeNode& node);
    bool ChangeRemoteDirectory();
    void EnsureLocalFolder();
    bool Upload(TFTPTreeNode& node);
    bool Download(TFTPTreeNode& node);

    TFTPMirrorAction& FAction;
    IFTPConnectionObject& FConnection;
    const TFTPDiffScope& FScope;
    const TFtpDirection FDirection;
    std::int64_t FServerSetFileDateSkew;
    /// The visited folder, below the root.
    TFtpPathParts FCurrentVisitorDirectory;
    /// Where the server's working folder stands, below the root, on the way up.
    TFtpPathParts FCurrentRemoteDirectory;
};

} // namespace Quillax
