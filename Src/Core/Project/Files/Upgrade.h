#pragma once

// What a project of versions 1 to 4 needs to become a current one.

#include "Core/Interfaces/Forward.h"
#include "Core/Interfaces/Types.h"

namespace Quillax {

class TXmlDocument;

/// Whether the document was written by the export, which is read as version 1 but needs no upgrade.
bool IsCurrentExport(const TXmlDocument& document, TProjectFileVersion version);

/// Before reading: mends what the oldest versions stored differently, variable scopes and global scripts.
void UpgradeDocument(const TXmlDocument& document, TProjectFileVersion version);

/// After reading: old projects ran "Main" and, when that failed, "OnFailure". This gives them a start list that does
/// so. A project without "Main", or with a start list and no "OnFailure", stays as it is.
void UpgradeActionLists(IJQProject& project);

} // namespace Quillax
