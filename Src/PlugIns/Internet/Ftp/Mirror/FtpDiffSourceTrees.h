#pragma once

// The source side of a comparison: the tree of what is to be mirrored, local or remote.

#include "PlugIns/Internet/Ftp/Mirror/FtpDiffBaseAction.h"

namespace Quillax {

/// The tree of the local root, links never followed; nothing when the walk was stopped.
std::unique_ptr<TFTPTreeNode> LocalSourceTree(TFTPDiffBaseAction& action, const TFTPDiffScope& scope);
/// The tree of the remote root, listed folder by folder from the connection, which is left in the root; nothing when
/// the walk was stopped.
std::unique_ptr<TFTPTreeNode> RemoteSourceTree(TFTPDiffBaseAction& action, IFTPConnectionObject& connection,
                                               const TFTPDiffScope& scope);

} // namespace Quillax
