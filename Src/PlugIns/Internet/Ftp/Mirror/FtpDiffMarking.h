#pragma once

// The marking of a source tree against its target: what changed, what is the same, and the target's orphans.

#include "PlugIns/Internet/Ftp/Mirror/FtpDiffTargets.h"

namespace Quillax {

/// Marks every node of `root` against `target` and adds the orphans that the options ask for; false when the walk
/// was stopped. Raises `EFtpError` when the target's root cannot be read.
bool MarkDifferences(TFTPDiffBaseAction& action, const TFTPDiffScope& scope, TFTPTargetSide& target,
                     TFTPTreeNode& root);

} // namespace Quillax
