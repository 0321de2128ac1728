#include "PlugIns/FileAndMiscPackage/Directories/MoveDirectoryAction.h"

#include "Platform/Files/FileOperations.h"
#include "Platform/Files/OSError.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Common/Paths.h"

namespace Quillax {

void TJQMoveDirectoryAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.directory.move").ActionName("Move Directory").Keywords("Folder");
    type.Help(3110, "Plugins/MoveDirectory.html").Group("Move Directory");
    type.Property("Directory", &Self::Directory)
        .Caption("Source Directory")
        .Help("Source directory to move")
        .Required("Source directory", "A source directory has not been specified");
    type.Property("DestinationDirectory", &Self::DestinationDirectory)
        .Caption("Destination Directory")
        .Help("New complete path for the directory")
        .Required("Destination directory", "A destination directory has not been specified");
}

QString TJQMoveDirectoryAction::GetFormattedDescription() const
{
    return Format("%s [%s -> %s]", GetActionName(), Directory, DestinationDirectory);
}

bool TJQMoveDirectoryAction::Execute()
{
    const TPath source = ExpandRequiredPath(*this, "Directory", Directory);
    const TPath target = ExpandRequiredPath(*this, "DestinationDirectory", DestinationDirectory);
    try {
        RenameEntry(source, target);
    } catch (const EOSError& error) {
        return Fail("Error moving Directory : " + source.Shown() + " to : " + target.Shown(),
                    "Error : " + error.Reason());
    }
    return Succeed("Directory : " + source.Shown() + " moved to : " + target.Shown());
}

} // namespace Quillax
