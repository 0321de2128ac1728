#pragma once

#include "PlugIns/Internet/Ftp/Mirror/FtpDiffBaseAction.h"

namespace Quillax {

/// Compares a local folder with a remote one and counts the differences; it changes neither. The package does not
/// register it.
class TFTPDiffAction : public TFTPDiffBaseAction {
    QUILLAX_CLASS(TFTPDiffAction, TFTPDiffBaseAction);

public:
    bool CheckNOOPandOperationAborted() override { return true; }

protected:
    bool DoFTPOperation(IFTPConnectionObject& connection) override;

private:
    bool Compare(IFTPConnectionObject& connection, const TPath& local);
};

/// The nodes that differ; a folder with no file below it only when empty folders count.
int CountDifferences(TFTPTreeNode& root, bool includeEmptyDirs);

} // namespace Quillax
