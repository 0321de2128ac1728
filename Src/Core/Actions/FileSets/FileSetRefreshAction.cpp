#include "Core/Actions/FileSets/FileSetRefreshAction.h"

#include "Platform/Text/Format.h"

namespace Quillax {

void TJQFileSetRefreshAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.fileset.refresh").ActionName("FileSet Refresh").Help(6260, "FileSets.html");
}

bool TJQFileSetRefreshAction::DoFileSetOperation(IJQFileSet& fileSet)
{
    try {
        fileSet.RefreshFileSet(*this);
    } catch (const std::exception& error) {
        return Fail("Failed to refresh FileSet: " + MessageOf(error));
    }
    if (IsInterrupted())
        return Fail("Stop Requested");
    LogInfo(Format("Files found: %d", fileSet.GetCount()));
    return Succeed("FileSet " + FileSetName + " refreshed");
}

} // namespace Quillax
